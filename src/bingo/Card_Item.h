#pragma once

#include <string>
#include <string_view>

#include "config/Vector2Int.h"
#include "core/Enums.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/ViewBinder.h"

namespace Out_Module {

class CardGenerate;

// One cell of a card on the game panel: its number, the reward printed on it, the daub that marks it open,
// the pop-up of what the open paid, and the lock icon of a completed line. The cell asks the play whether it
// may open; the play keeps the cell's record.
class Card_Item : public engine::ui::Component, private ViewBinder {
public:
    // Binds the cell's parts below `view` and wires its button to `play`; throws PanelBindError (naming the
    // game panel) when a part is missing.
    Card_Item(engine::ui::View& view, CardGenerate& play);

    std::string_view TypeName() const override { return "Card_Item"; }

    // Shows a cell of card `panelIndex` at (x, y); num -1 shows no number.
    void Init(int x, int y, int panelIndex, int num, bool hasOpen, Reward reward, int numSize, Reward bingoReward);
    // The player taps the cell: it opens when its number has been called.
    void OnButtonClick();
    // Opens the cell without its number having been called (the meter's star, the tutorial).
    void ForceBingo();
    // Puts a new reward on the closed cell.
    void SetReward(Reward reward);
    // Turns gold into many gold and cash into many cash; other rewards stay but the effect still plays.
    void MultipleReward();
    // Shows the lock icon of a BingoLockType.
    void SetBingoRewardLockImage(int bingoReward);
    // The cell's number has been called: it draws attention until the cell opens.
    void NoticeThisCard();

    // The cell view's rectangle.
    engine::ui::View& Rect() { return rect_; }
    // The cell's (x, y) and card.
    Vector2Int Pos() const { return pos; }
    int PanelIndex() const { return panelIndex; }
    // The reward the cell shows and will pay.
    Reward CardReward() const { return cardReward; }
    // True when the number draws attention.
    bool Noticed() const { return numAnimator.GetBool("Notice"); }

    // The reward icon on a closed cell.
    engine::ui::Image& rewardImage;
    // Plays "RewardGenerate" when a reward is put on the cell.
    engine::ui::Animator& rewardAnimator;
    // The cell's animator: its bool "Notice" lights a called, unopened cell with a pulsing gold fill.
    engine::ui::Animator& numAnimator;
    // The open mark.
    engine::ui::View& bingoEffect;
    // The lock icon on the cells of a completed line.
    engine::ui::Image& afterBingoLockImage;
    // The printed number.
    engine::ui::Text& numText;
    // The tap target.
    engine::ui::Button& button;
    // Plays "CardBingo" when the cell opens.
    engine::ui::Animator& click_bingo_effectAnimator;
    // The pop-up of what the open paid, its icon and its amount.
    engine::ui::View& click_bingo_rewardAnimation;
    engine::ui::Image& reward_animation_reward_iconImage;
    engine::ui::Text& reward_animation_reward_numText;
    // The short effect played when the reward changes.
    engine::ui::View& propsEffect;
    // The light of a cell of a line just completed.
    engine::ui::View& lineLight;

    // Lights the cell as part of a completed line (its light pops in), or puts the light out.
    void LightForLine(bool on);

private:
    // Shared by the player's open and the forced one, once the play has opened the cell.
    void AfterOpen();
    // Pays cardReward and shows the pop-up.
    void PayReward();
    void ShowRewardIcon(Reward reward);

public:
    // Moves the amount pop-up sideways so that it stays within the card (it is two cells wide, so an edge
    // column's would stick out past the card's edge).
    void KeepPopupInsideCard();

private:
    CardGenerate& play_;
    engine::ui::View& rect_;
    Vector2Int pos{0, 0};
    int panelIndex = 0;
    Reward cardReward = Reward::Empty;
    int shownNum_ = -2;
    int shownSize_ = 0;
    std::string popupText_;
    // The pop-up's anchors in the template, which each showing starts from.
    engine::ui::Vec2 popupAnchorMin_;
    engine::ui::Vec2 popupAnchorMax_;
};

}  // namespace Out_Module

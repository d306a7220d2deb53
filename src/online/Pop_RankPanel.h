#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "engine/Task.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "online/RankItem.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/SpriteManager.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// The leaderboard after a play in which the player climbed: the board around the last position shown, then
// a scroll upwards to the new position (rows recycled from the bottom, big jumps far from the goal, slowing
// near it), and a final move of the player's own row into one of the first slots. Closing waits until the
// board is still; the position shown is then stored.
class Pop_RankPanel : public UIPanel, public IUIMessage, public ILanguage, public engine::ui::AnimationEventReceiver {
public:
    // Name of the board animation on the panel's runner.
    static constexpr const char* BoardTaskName = "RankAnimation";
    // Units per second the board scrolls at, away from the goal.
    static constexpr float ScrollSpeed = 2000.0f;
    // Rows of the board.
    static constexpr int RowCount = 8;

    explicit Pop_RankPanel(engine::ui::View& root);

    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void SendArgs(PanelType, const std::vector<int>&) override {}
    void TriggerPanelHideEvent() override;
    void SetContent() override;
    void OnAnimationEvent(std::string_view function) override;

    // The show animation has ended: the board starts moving when the player climbed.
    void OnShowAnimationEnd();
    // Both buttons: closes unless the board is moving.
    void OnCloseButtonClick();

    engine::ui::Button& closeButton;
    engine::ui::Button& continueButton;
    engine::ui::View& allRankRect;
    // Row height.
    static constexpr float RankSpace = 121.0f;
    // The eight rows, top first.
    std::vector<RankItem*> allRankItems;
    RankItem& selfRankItem;
    bool isAnimation = false;
    // Where the player's row stands in the fourth slot.
    float selfOriginPosY = 60.04529f;
    PanelType fromPanelType = PanelType::System;
    engine::ui::Text& textTitle;
    engine::ui::Text& textPlayer;
    engine::ui::Text& textBingo;
    engine::ui::Text& textContinue;

private:
    engine::Task BoardAnimation(int playerIndex, int newOrder);
    // Fills a row for a rival at a position: the stored top ten, else a made-up rival with `score`.
    void FillRival(RankItem& row, int position, int score);
    // A robot's avatar, 1001 … 1024.
    const Sprite* RandomHead();
    const Sprite* Head(int id) const;
    void FillSelf(int order);
    void SetContainerY(float y) { allRankRect.SetLocalPosition({0, y}); }
    float ContainerY() const { return allRankRect.LocalPosition().y; }

    // The board's own line for the player, filled at the show; null once it has scrolled off and been
    // reused for a rival.
    RankItem* selfLine_ = nullptr;
    // The avatars, looked up once so that refilling rows while scrolling costs no lookup.
    std::array<const Sprite*, 25> heads_{};
};

}  // namespace Out_Module

#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/Enums.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "screens/GameOverItemOne.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// The summary at the end of a play: one line per reward kind won, and buttons to play again or go home laid
// out by the player's A/B style. It only reports the choice to the game panel, which spends the cards.
class Pop_GameOverPanel : public UIPanel, public IUIMessage, public ILanguage {
public:
    // Reward kinds that have a line (0 … 20).
    static constexpr int LineKinds = static_cast<int>(Reward::Num);
    // The right button's y when both buttons show, the left button's, and the single button's position.
    static constexpr float ButtonUpPosY = -854.0f;
    static constexpr float ButtonDownPosY = -1017.0f;
    static constexpr engine::ui::Vec2 SingleButtonPos{0.0f, -935.5f};
    // Lines that fit the summary at full size; more are shown smaller.
    static constexpr int FullSizeLines = 4;

    explicit Pop_GameOverPanel(engine::ui::View& root);

    // Panel protocol: show args are [cards, kind₁, amount₁, kind₂, amount₂, …].
    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void SendArgs(PanelType, const std::vector<int>&) override {}
    void TriggerPanelHideEvent() override {}
    void SetContent() override;

    void OnHomeButtonClick();
    void OnAgainButtonClick();
    void OnCloseButtonClick();

    engine::ui::Button& closeButton;
    GameOverItemOne singleItem;
    // Index = reward kind; slot 1 (Gold) is the template line itself, others are made on first use.
    std::array<GameOverItemOne*, LineKinds> items{};
    engine::ui::Button& homeButton;
    engine::ui::Button& againButton;
    engine::ui::Text& againText;
    engine::ui::Text& textHome;
    int currentPanelStyle = 0;
    int currentLeftButtonNeedCard = 0;
    int currentRightButtonNeedCard = 0;
    engine::ui::Text& textTitle;

private:
    // Lays out the two buttons for the style and the number of cards played.
    void LayOutButtons(int cards);
    // A button plays `need` cards (0: goes home): report it, or offer more cards when the stock is short.
    void Choose(int need);
    // Shrinks the list when more lines show than fit at full size.
    void FitLines(int shown);

    std::vector<std::unique_ptr<GameOverItemOne>> clones_;
};

}  // namespace Out_Module

#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// The home screen's lower layer: the card stock and its refill countdown, the choice of 1, 2 or 4 cards,
// and the play button that spends the cards and hands over to the main menu.
class Base_MainPanel : public UIPanel,
                       public IUIMessage,
                       public ILanguage,
                       public engine::ui::AnimationEventReceiver {
public:
    // The numbers of cards a game can be played with.
    static constexpr std::array<int, 3> card_can_select_num{1, 2, 4};

    explicit Base_MainPanel(engine::ui::View& root);
    ~Base_MainPanel() override;

    // Panel protocol.
    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void SendArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void TriggerPanelHideEvent() override {}
    void SetContent() override;

    // Animation events of the closing animation.
    void OnAnimationEvent(std::string_view function) override;
    // The closing animation's mark: the main menu takes over.
    void AtMenuCanPlayTransitionAnimationTimePos();
    // The end of the closing animation: the panel hides.
    void OnCloseAnimaitonEnd();

    // Button handlers.
    void OnGetMoreCardButtonClick();
    void OnHelpButtonClick();
    void OnMoreCardClick();
    void OnLessCardClick();
    void OnPlayButtonClick();

    // Refreshes the stock, the countdown's visibility and the play button (also the stock-change listener).
    void UpdateCardNumText();

    // The fields of the panel, bound to the template's views.
    engine::ui::Animator& animator;
    engine::ui::Text& card_numText;
    engine::ui::Button& get_more_cardButton;
    engine::ui::Text& card_next_timerText;
    // The countdown with its background plate, shown and hidden together.
    engine::ui::View& card_next_timerGroup;
    engine::ui::Text& play_spend_cardText;
    engine::ui::Button& helpButton;
    engine::ui::Text& card_play_tipText;
    engine::ui::Text& card_play_numText;
    engine::ui::Button& more_cardButton;
    engine::ui::Button& less_cardButton;
    engine::ui::Button& playButton;
    int currentCardIndex = 0;
    engine::ui::Text& textPlay_content;

private:
    // The cards chosen now.
    int ChosenCards() const { return card_can_select_num[static_cast<std::size_t>(currentCardIndex)]; }
    void UpdatePlayButtonSprite();
    void UpdateCardNumTip();
    void SetTimerVisible(bool visible);
    void SetButtonSprite(engine::ui::Button& button, std::string_view sprite);
    void AfterChoiceChanged();
    // Scales the card preview into the room the screen's height leaves it.
    void FitCardPreview();

    // True from the play press until the closing animation ends: a second press must not spend cards again.
    bool closing_ = false;
    // The stretched room for the card preview and the view scaled to fit it.
    engine::ui::View& cardsArea_;
    engine::ui::View& cardsFit_;
};

}  // namespace Out_Module

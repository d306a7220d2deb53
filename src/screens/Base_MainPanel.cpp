/*
 * Lets the player pick how many cards to play with, spends them and hands over to the main menu. A
 * press of play pays the cards and starts the closing animation, whose events return through
 * OnAnimationEvent: one sends the chosen number to the main menu, the other hides the panel. The
 * save data holds the stock and the tutorial step, currentCardIndex holds the choice, and closing_
 * covers the time between press and hiding. Messages from other panels arrive in SendArgs, and a
 * stock-change event refreshes the labels.
 */
#include "screens/Base_MainPanel.h"

#include <algorithm>

#include <cmath>
#include <string>

#include "config/ConfigManager.h"
#include "core/ExtensionManager.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/Log.h"
#include "ui/ButtonClickEvents.h"
#include "ui/LanguageManager.h"
#include "ui/SpriteManager.h"
#include "ui/UIManager.h"

namespace Out_Module {

namespace {

using engine::ui::View;

// The tutorial step after which the player may choose more than one card.
constexpr int kFreeChoiceGuideStep = 4;

const std::string& Text(LanguageAreaEnum area) { return LanguageManager::GetMultiLanguageByArea(area); }

}  // namespace

Base_MainPanel::Base_MainPanel(View& root)
    : UIPanel(PanelType::MainPanel, root),
      VX_BIND(animator, ""),
      VX_BIND(card_numText, "Stock/Num"),
      VX_BIND(get_more_cardButton, "Stock/GetMore"),
      VX_BIND(card_next_timerText, "NextCard/Text"),
      VX_BIND(card_next_timerGroup, "NextCard"),
      VX_BIND(play_spend_cardText, "CardsArea/Fit/Spend"),
      VX_BIND(helpButton, "Help"),
      VX_BIND(card_play_tipText, "Choice/Tip"),
      VX_BIND(card_play_numText, "Choice/Num"),
      VX_BIND(more_cardButton, "Choice/More"),
      VX_BIND(less_cardButton, "Choice/Less"),
      VX_BIND(playButton, "Play"),
      VX_BIND(textPlay_content, "PlayTip"),
      cardsArea_(BindView("cardsArea", "CardsArea")),
      cardsFit_(BindView("cardsFit", "CardsArea/Fit")) {
    ButtonClickEvents::AddClickEvent(get_more_cardButton, [this] { OnGetMoreCardButtonClick(); });
    ButtonClickEvents::AddClickEvent(helpButton, [this] { OnHelpButtonClick(); });
    ButtonClickEvents::AddClickEvent(more_cardButton, [this] { OnMoreCardClick(); });
    ButtonClickEvents::AddClickEvent(less_cardButton, [this] { OnLessCardClick(); });
    ButtonClickEvents::AddClickEvent(playButton, [this] { OnPlayButtonClick(); });

    card_numText.SetText(std::to_string(GameManager::SaveData().cardNum));
    card_play_numText.SetText(std::to_string(ChosenCards()));
    UpdateCardNumTip();
    // The shift is relative to the present position, so it belongs in the constructor, which runs
    // once; repeated at each show, it would push the button further down every time.
    if (GameManager::IsBigScreen) {
        View& help = helpButton.Owner();
        help.SetLocalPosition(help.LocalPosition() - engine::ui::Vec2{0, GameManager::TopMoveDownOffset});
    }
    // The destructor must remove this with the same event, object and method, or the event would
    // call into a destroyed panel.
    EventManager::AddListener(EventType::UpdatePlayBingoTicketText, CallBack<>(this, &Base_MainPanel::UpdateCardNumText));
    FitCardPreview();
}

void Base_MainPanel::FitCardPreview() {
    // The room between the countdown and the card choice follows the screen's height; the preview, drawn for
    // the design height, shrinks to fit a shorter screen and never grows past its drawn size.
    const engine::ui::Vec2 room = cardsArea_.Size();
    const engine::ui::Vec2 drawn = cardsFit_.Size();
    float scale = 1.0f;
    // The tighter side decides: a room of 600 x 300 for a drawing of 600 x 400 gives min(1, 0.75)
    // = 0.75. A drawn size of zero would divide by zero, so it keeps scale 1; the lower bound 0.1
    // stops a tiny room from making the preview vanish.
    if (drawn.x > 0 && drawn.y > 0) scale = std::clamp(std::min(room.x / drawn.x, room.y / drawn.y), 0.1f, 1.0f);
    cardsFit_.SetLocalScale({scale, scale});
}

Base_MainPanel::~Base_MainPanel() {
    try {
        // An exception that leaves a destructor ends the program, so a failing removal has to be
        // caught here.
        EventManager::RemoveListener(EventType::UpdatePlayBingoTicketText,
                                     CallBack<>(this, &Base_MainPanel::UpdateCardNumText));
    } catch (const std::exception&) {
        // The table was cleared (tests, shutdown): nothing is left to remove.
    }
}

void Base_MainPanel::SetContent() { textPlay_content.SetText(Text(LanguageAreaEnum::Main_PlayTip)); }

void Base_MainPanel::SendPanelShowArgs(PanelType, const std::vector<int>&) {
    FitCardPreview();  // the window may have changed shape since the last show
    if (closing_) {
        // Hidden before its closing animation ended: come back in the normal state.
        closing_ = false;
        // Undoes the false set by OnPlayButtonClick. With closing_ still set, each later press of
        // play would be ignored.
        animator.SetBool("Show", true);
    }
    const auto& data = GameManager::SaveData();
    UpdatePlayButtonSprite();
    SetTimerVisible(data.cardNum < ConfigManager::MaxBingoCardNum);
    // Before the free-choice step the choice is forced back to one card, whatever was chosen
    // earlier. The play sprite is set again because it depends on the choice just reset. The off
    // sprites match OnMoreCardClick and OnLessCardClick, which refuse presses during the same
    // steps.
    if (data.guideStep < kFreeChoiceGuideStep) {
        currentCardIndex = 0;
        card_play_numText.SetText("1");
        UpdatePlayButtonSprite();
        UpdateCardNumTip();
        animator.SetInteger("cardnum", 1);
        SetButtonSprite(less_cardButton, "less_off");
        SetButtonSprite(more_cardButton, "add_off");
    } else {
        SetButtonSprite(less_cardButton, "less_on");
        SetButtonSprite(more_cardButton, "add_on");
    }
}

// The sender decides what the numbers mean. System sends the countdown's value; the main menu
// sends [] to point the tutorial at the play button or [0] to hide this panel; the guide panel
// sends [PlayGame, 1] to play. Other shapes are ignored.
void Base_MainPanel::SendArgs(PanelType fromPanelType, const std::vector<int>& args) {
    switch (fromPanelType) {
        case PanelType::System:
            if (args.empty()) return;
            card_next_timerText.SetText(
                LanguageManager::Format(Text(LanguageAreaEnum::Main_NextCard), ExtensionManager::GetClockShowString(args[0])));
            return;
        case PanelType::MainMenu:
            if (args.empty()) {
                engine::ui::Vec2 corners[4];
                View& play = playButton.Owner();
                play.WorldCorners(corners);
                // Corner 0 is shared by both sides: 0 to 3 is the width, 0 to 1 the height. Taking
                // their lengths gives the right size even for a rotated view.
                const auto w = corners[3] - corners[0];
                const auto h = corners[1] - corners[0];
                UIManager::ShowGuidePanel(PanelType::MainPanel, play.WorldPosition(),
                                          {std::hypot(w.x, w.y), std::hypot(h.x, h.y)}, "PlayGame");
            } else if (args.size() == 1 && args[0] == 0) {
                UIManager::HidePanel(Root());
            }
            return;
        case PanelType::GuidePanel:
            // Goes through the normal press handler, so the stock check and the closing_ guard
            // hold for the tutorial too.
            if (args.size() == 2 && args[0] == static_cast<int>(GuideType::PlayGame) && args[1] == 1) OnPlayButtonClick();
            return;
        default:
            return;
    }
}

void Base_MainPanel::UpdateCardNumText() {
    const int cards = GameManager::SaveData().cardNum;
    card_numText.SetText(std::to_string(cards));
    SetTimerVisible(cards < ConfigManager::MaxBingoCardNum);
    UpdatePlayButtonSprite();
}

void Base_MainPanel::UpdatePlayButtonSprite() {
    const auto& data = GameManager::SaveData();
    // The button looks off only when the stock is too small and today's offers are used up. With 3
    // cards, a choice of 4 and an offer left it stays on, since a press then opens the offer. Only
    // the look changes here; OnPlayButtonClick checks the stock itself.
    const bool noOfferLeft = data.totdayGetMoreCardsTimes >= ConfigManager::GetMoreBingoCardsChancePerDay;
    SetButtonSprite(playButton, data.cardNum < ChosenCards() && noOfferLeft ? "button_off" : "button_on");
}

void Base_MainPanel::UpdateCardNumTip() {
    card_play_tipText.SetText(LanguageManager::Format(Text(LanguageAreaEnum::Main_CardTip), ChosenCards()));
}

void Base_MainPanel::SetTimerVisible(bool visible) { card_next_timerGroup.SetActive(visible); }

void Base_MainPanel::SetButtonSprite(engine::ui::Button& button, std::string_view sprite) {
    if (auto* image = button.Owner().Get<engine::ui::Image>())
        SpriteManager::SetImage(*image, SpriteManager::GetSprite(SpriteAtlas_Name::Main, sprite));
}

void Base_MainPanel::AfterChoiceChanged() {
    card_play_numText.SetText(std::to_string(ChosenCards()));
    UpdatePlayButtonSprite();
    UpdateCardNumTip();
    // The animator gets the number of cards, 1, 2 or 4, not the index 0 to 2.
    animator.SetInteger("cardnum", ChosenCards());
}

void Base_MainPanel::OnMoreCardClick() {
    if (GameManager::SaveData().guideStep < kFreeChoiceGuideStep) return;
    // With three choices the last index is 2. This bound and the one at 0 in OnLessCardClick keep
    // ChosenCards inside the array, which it reads unchecked.
    if (currentCardIndex >= static_cast<int>(card_can_select_num.size()) - 1) return;
    ++currentCardIndex;
    AfterChoiceChanged();
}

void Base_MainPanel::OnLessCardClick() {
    if (GameManager::SaveData().guideStep < kFreeChoiceGuideStep) return;
    if (currentCardIndex <= 0) return;
    --currentCardIndex;
    AfterChoiceChanged();
}

void Base_MainPanel::OnPlayButtonClick() {
    if (closing_) return;
    const int n = ChosenCards();
    // With 3 cards in stock and 4 chosen, the offer panel opens and nothing is spent. The early
    // returns come before closing_ is set, so the panel stays usable after them.
    if (GameManager::SaveData().cardNum < n) {
        UIManager::ShowPanel(PanelType::GetMoreBingoCardsPanel, PanelType::MainPanel, {});
        return;
    }
    if (!GameManager::Instance) {
        engine::Log::Error("play pressed without a game manager");
        return;
    }
    closing_ = true;
    play_spend_cardText.SetText("-" + std::to_string(n));
    GameManager::Instance->ChangeCardNum(-n, PanelType::MainPanel);
    animator.SetBool("Show", false);
}

void Base_MainPanel::OnAnimationEvent(std::string_view function) {
    // The names are compared letter for letter, odd spelling included, and must equal those the
    // animation sends; any other name is ignored.
    if (function == "AtMenuCanPlayTransitionAnimationTimePos")
        AtMenuCanPlayTransitionAnimationTimePos();
    else if (function == "OnCloseAnimaitonEnd")
        OnCloseAnimaitonEnd();
}

void Base_MainPanel::AtMenuCanPlayTransitionAnimationTimePos() {
    // The main menu reads the first number as the request to start a game and the second as the
    // number of cards.
    UIManager::SendMessageToPanel(PanelType::MainPanel, PanelType::MainMenu,
                                  {0, ChosenCards()});
}

void Base_MainPanel::OnCloseAnimaitonEnd() {
    // Back to the normal state before hiding, so the next show finds the panel open and the play
    // button working.
    closing_ = false;
    animator.SetBool("Show", true);
    UIManager::HidePanel(Root());
}

void Base_MainPanel::OnGetMoreCardButtonClick() {
    if (GameManager::SaveData().cardNum < ConfigManager::MaxBingoCardNum)
        UIManager::ShowPanel(PanelType::GetMoreBingoCardsPanel, PanelType::MainPanel, {});
}

void Base_MainPanel::OnHelpButtonClick() { UIManager::ShowPanel(PanelType::HelpPanel, PanelType::MainPanel, {}); }

}  // namespace Out_Module

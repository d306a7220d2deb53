#include "BotPlayer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "app/DriverScript.h"
#include "bingo/CardGenerate.h"
#include "config/ConfigManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "core/LanguageEnums.h"

namespace sim {
namespace {

using Out_Module::CardGenerate;
using Out_Module::GameManager;
using Out_Module::GameState;

// Panels of the menu layer: they sit over the home screen and the play, and are answered through them.
bool MenuLayer(std::string_view panel) { return panel == "MainMenu" || panel == "Mini_Menu"; }

// The buttons a player presses on a pop-up, the first that responds taken; a panel that needs more thought
// (the key boxes, the money box, the reel, the card offer, the tasks) is answered on its own.
struct Answer {
    std::string_view panel;
    std::array<std::string_view, 2> fields;
};
constexpr Answer kAnswers[] = {
    {"GetSingleCashPanel", {"saveButton", ""}},
    {"GetSingleRewardPanel", {"claimButton", ""}},
    {"FirstGetExtraRewardPanel", {"freeButton", "closeButton"}},
    {"MoreSpinPanel", {"spinButton", ""}},
    {"GetMoreKeyPanel", {"adButton", "closeButton"}},
    {"RankPanel", {"continueButton", "closeButton"}},
    {"GameOverPanel", {"closeButton", ""}},
    {"BackToMainPanel", {"stayButton", ""}},
    {"RateusPanel", {"noButton", "closeButton"}},
    {"HelpPanel", {"okButton", "closeButton"}},
    // The wheel spins by itself and the loading panel ends by itself.
    {"WheelPanel", {"", ""}},
    {"LoadingPanel", {"", ""}},
};

std::string CellField(std::size_t card, int x, int y) {
    return "GamePanel.cells[" + std::to_string(card) + "][" + std::to_string(y * 5 + x) + "]";
}

}  // namespace

BotPlayer::BotPlayer(app::HeadlessDriver& driver, app::GameHost& host, BotOptions options)
    : driver_(driver), host_(host), options_(options) {}

void BotPlayer::BeginPlay() { tasksLooked_ = false; }

int BotPlayer::TakeRewardedAds() { return std::exchange(rewardedAds_, 0); }

int BotPlayer::TakeInterstitialAds() { return std::exchange(interstitialAds_, 0); }

engine::ui::View* BotPlayer::Field(std::string_view address) const {
    const app::ViewAddress a = app::ParseViewAddress(address);
    engine::ui::View* root = host_.PanelRoot(a.panel);
    if (!root || !root->ActiveInHierarchy()) return nullptr;
    return a.field.empty() ? root : host_.FieldView(a.panel, a.field);
}

bool BotPlayer::Shown(std::string_view address) const {
    const engine::ui::View* view = Field(address);
    return view && view->ActiveInHierarchy();
}

bool BotPlayer::Ready(std::string_view address) const {
    const engine::ui::View* view = Field(address);
    if (!view || !view->ActiveInHierarchy()) return false;
    const auto* button = view->Get<engine::ui::Button>();
    return button && button->Enabled() && button->Interactable() && view->InteractableInHierarchy() &&
           view->BlocksRaycastsInHierarchy();
}

std::string BotPlayer::TextOf(std::string_view address) const {
    const engine::ui::View* view = Field(address);
    const auto* text = view ? view->Get<engine::ui::Text>() : nullptr;
    return text ? text->GetText() : std::string();
}

bool BotPlayer::Tap(const std::string& address, double now) {
    if (now + 1e-9 < nextTapAt_ || !Ready(address)) return false;
    app::DriverCommand click;
    click.kind = app::DriverCommand::Kind::Click;
    click.argument = address;
    if (!driver_.Execute(click).empty()) return false;
    nextTapAt_ = now + TapInterval;
    frontSince_ = now;
    if (onTap) onTap(now, address);
    return true;
}

bool BotPlayer::Command(const std::string& name, double now) {
    if (now + 1e-9 < nextTapAt_) return false;
    app::DriverCommand command;
    command.kind = app::DriverCommand::Kind::Game;
    command.name = name;
    if (!driver_.Execute(command).empty()) return false;
    nextTapAt_ = now + TapInterval;
    frontSince_ = now;
    if (onTap) onTap(now, name);
    return true;
}

BotStep BotPlayer::Act(double now, bool mayStartPlay) {
    // Which panels show can only change with the trees' shape or a view's activity; most frames change neither.
    if (seenStructure_ != engine::ui::View::StructureVersion() || seenActivity_ != engine::ui::View::ActivityVersion()) {
        seenFront_.clear();
        for (const std::string& panel : host_.VisiblePanels()) {
            if (MenuLayer(panel)) continue;
            seenFront_ = panel;
            break;
        }
        seenStructure_ = engine::ui::View::StructureVersion();
        seenActivity_ = engine::ui::View::ActivityVersion();
    }
    const std::string& front = seenFront_;
    if (front != front_) {
        front_ = front;
        frontSince_ = now;
    }

    BotStep step;
    if (front == "AdOverlay") {
        step.tapped = AnswerAd(now);
        return step;
    }
    // The gift balloon flies over the home screen and over the play alike; it is caught once it has been seen.
    const bool balloon = Ready("MainMenu.gift_ballonButton");
    if (balloon && !balloonSeen_) balloonSince_ = now;
    balloonSeen_ = balloon;
    const bool open = front == "GamePanel" || (front == "MainPanel" && mayStartPlay);
    if (open && balloon && now + 1e-9 >= balloonSince_ + options_.reaction && Tap("MainMenu.gift_ballonButton", now)) {
        step.tapped = true;
        return step;
    }
    if (front == "GamePanel") return PlayTurn(now);
    if (front == "MainPanel") return HomeTurn(now, mayStartPlay);
    // Anything in front waits for the player's reaction; nothing at all is a transition between screens.
    if (front.empty() || now + 1e-9 < frontSince_ + options_.reaction) return step;
    step.tapped = AnswerPanel(front, now);
    return step;
}

bool BotPlayer::AnswerAd(double now) {
    // The stand-in ads last no time: a rewarded one has earned its reward at once, an interstitial may be closed
    // at once. Closing a rewarded ad before its reward would forfeit it, so the bot waits for the words.
    const std::string countdown = TextOf("AdOverlay.countdownText");
    const bool rewarded = countdown == GameManager::hooks.Text(Out_Module::LanguageAreaEnum::Ad_RewardEarned);
    const bool interstitial = countdown == GameManager::hooks.Text(Out_Module::LanguageAreaEnum::Ad_CanClose);
    if (!rewarded && !interstitial) return false;
    if (!Tap("AdOverlay.closeButton", now)) return false;
    ++(rewarded ? rewardedAds_ : interstitialAds_);
    return true;
}

BotStep BotPlayer::PlayTurn(double now) {
    BotStep step;
    CardGenerate* play = CardGenerate::Instance;
    if (!play) return step;

    // Follow the calls: a shorter list than last seen is a new play.
    const std::vector<int>& called = play->hasShowBallNums;
    if (called.size() < calledAt_.size()) {
        calledAt_.clear();
        daubed_.clear();
        firstUndaubed_ = 0;
    }
    while (calledAt_.size() < called.size()) {
        calledAt_.push_back(now);
        daubed_.push_back(false);
    }

    const bool playing = CardGenerate::gameState == GameState::Playing;
    if (playing && play->GenerateBallSpeed != options_.speed && now + 1e-9 >= frontSince_ + options_.reaction) {
        step.tapped = Tap("GamePanel.button_SpeedUp", now);
        if (step.tapped) return step;
    }

    // Daub the numbers whose reaction time is over, oldest first, one cell a tap.
    const auto& cards = play->all_panel_cardItem_Datas;
    const std::size_t cardCount = std::min<std::size_t>(cards.size(), static_cast<std::size_t>(play->PanelNum()));
    for (std::size_t i = firstUndaubed_; i < called.size(); ++i) {
        if (daubed_[i]) continue;
        if (now + 1e-9 < calledAt_[i] + options_.reaction) break;
        bool open = true;
        for (std::size_t c = 0; c < cardCount && open; ++c)
            for (int x = 0; x < 5 && open; ++x)
                for (int y = 0; y < 5 && open; ++y) {
                    const auto& cell = cards[c][static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
                    if (cell.num != called[i] || cell.hasOpen) continue;
                    open = false;
                    step.tapped = Tap(CellField(c, x, y), now);
                }
        if (!open) return step;
        daubed_[i] = true;
        if (i == firstUndaubed_) ++firstUndaubed_;
    }
    return step;
}

BotStep BotPlayer::HomeTurn(double now, bool mayStartPlay) {
    BotStep step;
    step.home = true;
    if (!mayStartPlay || now + 1e-9 < frontSince_ + options_.reaction) return step;
    // Finished tasks, looked at once a visit.
    if (!tasksLooked_ && Shown("MainMenu.taskRedpoint") && Ready("MainMenu.taskButton")) {
        tasksLooked_ = true;
        step.tapped = Tap("MainMenu.taskButton", now);
        return step;
    }

    const auto& record = GameManager::SaveData();
    int chosen = 0;
    const std::string shown = TextOf("MainPanel.card_play_numText");
    std::from_chars(shown.data(), shown.data() + shown.size(), chosen);
    // Until its first play is over the tutorial keeps the choice at one card.
    if (chosen != options_.cards && record.guideStep >= 4) {
        step.tapped = Tap(chosen < options_.cards ? "MainPanel.more_cardButton" : "MainPanel.less_cardButton", now);
        return step;
    }
    if (record.cardNum < chosen && record.totdayGetMoreCardsTimes >= CardOffersPerDay) {
        step.waitingForCards = true;
        return step;
    }
    step.tapped = Tap("MainPanel.playButton", now);
    return step;
}

bool BotPlayer::AnswerPanel(const std::string& panel, double now) {
    if (panel == "GuidePanel") return Command("guide", now);
    if (panel == "DrawBoxPanel") return OpenKeyBoxes(now);
    if (panel == "MoneyBoxPanel") return AnswerMoneyBox(now);
    if (panel == "SlotsPanel") return AnswerSlots(now);
    if (panel == "TaskPanel") return AnswerTasks(now);
    if (panel == "GetMoreBingoCardsPanel") return AnswerCardOffer(now);
    for (const Answer& answer : kAnswers) {
        if (answer.panel != panel) continue;
        for (std::string_view field : answer.fields)
            if (!field.empty() && Tap(panel + "." + std::string(field), now)) return true;
        return false;
    }
    // A panel the bot has no plan for (one it never opens): the way out.
    return Tap(panel + ".closeButton", now) || Tap(panel + ".backButton", now);
}

bool BotPlayer::OpenKeyBoxes(double now) {
    // Every box is opened: with the keys held, then with the three more keys each video gives.
    if (Tap("DrawBoxPanel.continueButton", now) || Tap("DrawBoxPanel.adButton", now)) return true;
    for (int i = 0; i < 9; ++i)
        if (Tap("DrawBoxPanel.allBoxItems[" + std::to_string(i) + "].boxButton", now)) return true;
    return Tap("DrawBoxPanel.nothanksButton", now);
}

bool BotPlayer::AnswerMoneyBox(double now) {
    if (Tap("MoneyBoxPanel.saveButton", now)) return true;
    // A full box is broken into the cash balance once its tasks allow; before that the button only explains them.
    const auto& record = GameManager::SaveData();
    const bool mayBreak = record.cash_moneyBox >= Out_Module::ConfigManager::MoneyBoxCashTargetExchangeNeedNum &&
                          (record.pig_totalAdTimes >= Out_Module::ConfigManager::Pig_Task_NeedAdTimes ||
                           record.pig_totalPlayCard >= Out_Module::ConfigManager::Pig_Task_NeedCardNum);
    if (mayBreak && Tap("MoneyBoxPanel.cashoutButton", now)) return true;
    return Tap("MoneyBoxPanel.closeButton", now);
}

bool BotPlayer::AnswerSlots(double now) {
    // The video spins the reel for a multiple (or gives the extra balls); the plain claim only when no video
    // is offered.
    if (Tap("SlotsPanel.moreButton", now)) return true;
    if (Shown("SlotsPanel.moreButton")) return false;
    return Tap("SlotsPanel.claimButton", now) || Tap("SlotsPanel.closeButton", now);
}

bool BotPlayer::AnswerTasks(double now) {
    for (int i = 0; i < 16; ++i)
        if (Tap("TaskPanel.all_taskItems[" + std::to_string(i) + "].completeButton", now)) return true;
    return Tap("TaskPanel.closeButton", now);
}

bool BotPlayer::AnswerCardOffer(double now) {
    if (GameManager::SaveData().totdayGetMoreCardsTimes < CardOffersPerDay && Tap("GetMoreBingoCardsPanel.freeButton", now))
        return true;
    return Tap("GetMoreBingoCardsPanel.closeButton", now);
}

}  // namespace sim

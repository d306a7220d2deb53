/*
 * Runs the home screen's upper layer: the balances, the feature buttons and the switch between
 * home and play. The first show runs OnCreated, and each show then refreshes the counters from the
 * save data. SendArgs takes the other panels' messages; the main panel's starts the animation into
 * the game, whose mid event opens the game panel with the number kept in gamePanelNum. Tasks count
 * balances up, fly the balloon and warm panels, while inPlay_ keeps the payment bubble away during
 * a play.
 */
#include "screens/MainMenuPanel.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "bingo/CardGenerate.h"
#include "config/ConfigManager.h"
#include "core/EventManager.h"
#include "core/ExtensionManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/EnumNames.h"
#include "screens/MenuDrawPhoneIconAnimationEvent.h"
#include "ui/AudioManager.h"
#include "ui/ButtonClickEvents.h"
#include "ui/LanguageManager.h"
#include "ui/UIManager.h"

namespace Out_Module {

namespace {

using engine::ui::View;

constexpr int kNewPlayerCash = ConfigManager::NewPlayerRewardMoney;
constexpr float kMoneyBoxTarget = static_cast<float>(ConfigManager::MoneyBoxCashTargetExchangeNeedNum);
// The last activity day on which the payment bubble is offered.
constexpr int kPayBubbleLastDay = 7;

const std::string& Text(LanguageAreaEnum area) { return LanguageManager::GetMultiLanguageByArea(area); }

std::string MoneyText(const std::string& amount) { return LanguageManager::Format(Text(LanguageAreaEnum::Money_Symbol), amount); }

// The view a component sits on, made visible or hidden.
template <class C>
void SetVisible(C& component, bool visible) {
    component.Owner().SetActive(visible);
}

// Called from the constructor's initialiser list, so the menu is still being built: the new
// component may keep the reference, but must not call through it yet. A missing view or image
// throws, which stops the panel's construction.
MenuDrawPhoneIconAnimationEvent& AddIconCycler(View& root, MainMenuPanel& menu) {
    View* icons = root.Find("Left/Phone/Icons");
    View* a = root.Find("Left/Phone/Icons/A");
    View* b = root.Find("Left/Phone/Icons/B");
    auto* imageA = a ? a->Get<engine::ui::Image>() : nullptr;
    auto* imageB = b ? b->Get<engine::ui::Image>() : nullptr;
    if (!icons || !imageA || !imageB)
        throw PanelBindError(PanelType::MainMenu, "Left/Phone/Icons", "needs the images A and B");
    return icons->Add<MenuDrawPhoneIconAnimationEvent>(menu, *imageA, *imageB);
}

}  // namespace

MainMenuPanel::MainMenuPanel(View& root)
    : UIPanel(PanelType::MainMenu, root),
      canvasGroup(root.Get<engine::ui::FadingGroup>()),
      VX_BIND(topRect, "Top"),
      VX_BIND(animator, ""),
      VX_BIND(ballonAnimator, "BalloonLayer"),
      VX_BIND(goldButton, "Top/Gold"),
      VX_BIND(goldText, "Top/Gold/Text"),
      VX_BIND(cashButton, "Top/Cash"),
      VX_BIND(cashText, "Top/Cash/Text"),
      VX_BIND(paypalGo, "Top/Cash/PayBubble"),
      VX_BIND(amazonButton, "Top/Amazon"),
      VX_BIND(amazonText, "Top/Amazon/Text"),
      VX_BIND(settingButton, "Top/Setting"),
      VX_BIND(backMainButton, "Back"),
      VX_BIND(giftButton, "Right/Gift"),
      VX_BIND(mini_gameButton, "Right/MiniGame"),
      VX_BIND(taskButton, "Left/Task"),
      VX_BIND(taskRedpoint, "Left/Task/RedPoint"),
      VX_BIND(task_lockGo, "Left/Task/Lock"),
      VX_BIND(phone_progressImage, "Left/Phone/Ring"),
      VX_BIND(phoneButton, "Left/Phone"),
      phoneEvent(AddIconCycler(root, *this)),
      VX_BIND(phone_lockGo, "Left/Phone/Lock"),
      VX_BIND(pigButton, "Left/Pig"),
      VX_BIND(pig_progressImage, "Left/Pig/Bar/Fill"),
      VX_BIND(pig_lockGo, "Left/Pig/Lock"),
      VX_BIND(gift_ballonButton, "BalloonLayer/Balloon"),
      VX_BIND(textGift_num, "Right/Gift/Num"),
      VX_BIND(textTask_name, "Left/Task/Name"),
      VX_BIND(textPig_name, "Left/Pig/Name"),
      VX_BIND(textPhone_name, "Left/Phone/Name") {
    ButtonClickEvents::AddClickEvent(goldButton, [this] { OnGoldButtonClick(); });
    ButtonClickEvents::AddClickEvent(cashButton, [this] { OnCashButtonClick(); });
    ButtonClickEvents::AddClickEvent(amazonButton, [this] { OnAmazonButtonClick(); });
    ButtonClickEvents::AddClickEvent(settingButton, [this] { OnSettingButtonClick(); });
    ButtonClickEvents::AddClickEvent(backMainButton, [this] { OnBackMainButtonClick(); });
    ButtonClickEvents::AddClickEvent(giftButton, [this] { OnGiftButtonClick(); });
    ButtonClickEvents::AddClickEvent(mini_gameButton, [this] { OnMiniGameButtonClick(); });
    ButtonClickEvents::AddClickEvent(taskButton, [this] { OnTaskButtonClick(); });
    ButtonClickEvents::AddClickEvent(phoneButton, [this] { OnPhoneButtonClick(); });
    ButtonClickEvents::AddClickEvent(pigButton, [this] { OnPigButtonClick(); });
    ButtonClickEvents::AddClickEvent(gift_ballonButton, [this] { OnGiftBallonButtonClick(); });

    // Each listener needs its twin in the destructor, with the same event and method; one left
    // behind would call into a destroyed panel.
    EventManager::AddListener(EventType::UpdateMenuGoldText, CallBack<>(this, &MainMenuPanel::UpdateGoldText));
    EventManager::AddListener(EventType::UpdateMenuCashText, CallBack<>(this, &MainMenuPanel::UpdateCashText));
    EventManager::AddListener(EventType::UpdateMenuAmazonCardText,
                              CallBack<>(this, &MainMenuPanel::UpdateAmazonCardText));
}

MainMenuPanel::~MainMenuPanel() {
    try {
        EventManager::RemoveListener(EventType::UpdateMenuGoldText, CallBack<>(this, &MainMenuPanel::UpdateGoldText));
        EventManager::RemoveListener(EventType::UpdateMenuCashText, CallBack<>(this, &MainMenuPanel::UpdateCashText));
        EventManager::RemoveListener(EventType::UpdateMenuAmazonCardText,
                                     CallBack<>(this, &MainMenuPanel::UpdateAmazonCardText));
    } catch (const std::exception&) {
        // The table was cleared (tests, shutdown): nothing is left to remove.
    }
}

void MainMenuPanel::SetContent() {
    textGift_num.SetText(MoneyText(ExtensionManager::GetCashShowString(kNewPlayerCash, true)));
    textTask_name.SetText(Text(LanguageAreaEnum::Menu_Task));
    textPig_name.SetText(Text(LanguageAreaEnum::Menu_Pig));
    textPhone_name.SetText(Text(LanguageAreaEnum::Menu_Phone));
}

// Finds the position the Left column holds in the InGame state and lowers each key, in any state,
// that has exactly this position. If InGame holds (10, 200) and the offset is 50, keys at (10,
// 200) move to (10, 150) and a key at (-80, 200) stays. Without a controller, that state or such a
// track nothing changes.
void MainMenuPanel::LowerInGameColumn(float offset) {
    const engine::ui::AnimatorController* controller = animator.Controller();
    if (!controller) return;
    const int inGame = controller->StateIndex("InGame");
    if (inGame < 0) return;
    // The column's place during a play is the one the in-game state holds; every key that goes to or
    // leaves that place moves with it, the home places stay.
    std::optional<engine::ui::Vec2> place;
    for (const auto& track : controller->states[static_cast<std::size_t>(inGame)].tracks)
        if (track.path == "Left" && track.property == engine::ui::TrackProperty::Position && !track.keys.empty())
            place = track.keys.front().value;
    if (!place) return;
    // The present controller can only be read through this pointer, so the keys are changed in a
    // copy.
    auto lowered = std::make_shared<engine::ui::AnimatorController>(*controller);
    for (auto& state : lowered->states)
        for (auto& track : state.tracks)
            if (track.path == "Left" && track.property == engine::ui::TrackProperty::Position)
                for (auto& key : track.keys)
                    if (key.value.x == place->x && key.value.y == place->y) key.value.y -= offset;
    // The old controller may be released by this swap, so the raw pointer above must not be used
    // after it.
    animator.SetController(std::move(lowered));
}

// Must run only once per panel: the shifts below are relative, so a second run would move the bar,
// the home button and the column down again.
void MainMenuPanel::OnCreated() {
    auto& data = GameManager::SaveData();
    if (GameManager::IsBigScreen) {
        // The bar moves down below the status bar; the play's home button (beside the ball row, which moves
        // with the bar) and the column under it follow, or the bar would cover the button.
        const engine::ui::Vec2 down{0, GameManager::TopMoveDownOffset};
        topRect.SetAnchoredPosition(topRect.AnchoredPosition() - down);
        backMainButton.Owner().SetAnchoredPosition(backMainButton.Owner().AnchoredPosition() - down);
        LowerInGameColumn(GameManager::TopMoveDownOffset);
    }

    Tasks().Start("WarmNextPanels", WarmNextPanels());
    // A player without the starting reward is shown it now; the message that panel sends back
    // begins the tutorial's chain of guides. Otherwise the step is raised one at a time to 3, and
    // a step already at 3 or above is left alone. The loop ends only because each AddGuideStep
    // raises the step.
    if (!data.hasGetNewPlayerReward) {
        UIManager::ShowPanel(PanelType::GetSingleCashPanel, PanelType::MainMenu, {kNewPlayerCash, 0});
    } else {
        // A returning player skips the first tutorial steps.
        while (GameManager::SaveData().guideStep < 3) GameManager::AddGuideStep();
    }

    if (data.isPackBThisTime) Tasks().Start(BallonTaskName, GiftBallonFly());

    UIManager::SetPigCashFlyTarget(pigButton.Owner());

    const std::string payName = LanguageManager::GetDifferentCountryPayName();
    // The sprite's name is put together from the country's payment name, so the atlas needs a
    // bubble for each name that can be returned, and likewise a "Fragment_Cash_" sprite for the
    // phone icon below.
    SpriteManager::SetImage(paypalGo, SpriteManager::GetSprite(SpriteAtlas_Name::MainMenu, "pay_bubble_" + payName));

    const bool packB = data.isPackBThisTime;
    // These buttons depend on the launch's pack, which is read here once; the game panel's return
    // message applies the same condition to the gift button.
    for (engine::ui::Button* b : {&taskButton, &pigButton, &phoneButton, &amazonButton, &giftButton})
        SetVisible(*b, packB);

    phoneEvent.SetIconA(SpriteManager::GetSprite(SpriteAtlas_Name::MainMenu, "Fragment_Cash_" + payName));
    phoneEvent.OnAniamtionEnd();
}

void MainMenuPanel::SendPanelShowArgs(PanelType, const std::vector<int>&) {
    if (!created_) {
        // Set before the call, so that a show of this panel from within OnCreated would not run
        // the setup twice.
        created_ = true;
        OnCreated();
    }
    UIManager::SetGoldTransAndCashTrans(goldButton.Owner(), cashButton.Owner());
    RefreshTaskRedpoint();
    // Besides setting the labels, the gold and cash updates end a running count-up, so a show
    // always starts from the real balances.
    UpdateGoldText();
    UpdateCashText();
    UpdateAmazonCardText();
    UpdatePhoneProgress();
    UpdatePigProgress();

    // The lock flags are cleared at every launch, so the three features always show unlocked.
    for (engine::ui::Button* b : {&pigButton, &taskButton, &phoneButton})
        if (auto* image = b->Owner().Get<engine::ui::Image>()) image->SetColor(engine::ui::Color{1, 1, 1, 1});
    pig_lockGo.SetActive(false);
    task_lockGo.SetActive(false);
    phone_lockGo.SetActive(false);

    RefreshPayBubble();
}

bool MainMenuPanel::PayBubbleDue() const {
    const auto& data = GameManager::SaveData();
    // The last day counts: on day 7 the bubble is still due, on day 8 no longer. A click on cash
    // ends it for the day through the saved flag.
    return data.isPackBThisTime && data.activeDay <= kPayBubbleLastDay && !data.hasClickCashToday;
}

void MainMenuPanel::RefreshPayBubble() {
    // The bubble hangs below the cash counter, where a play's ball strip is: it stays away during a play.
    SetVisible(paypalGo, PayBubbleDue() && !inPlay_);
}

// The sender decides what the numbers mean, so each case checks the length before it reads them.
// Messages that are too short or come from a sender not listed are ignored.
void MainMenuPanel::SendArgs(PanelType fromPanelType, const std::vector<int>& args) {
    const auto& data = GameManager::SaveData();
    switch (fromPanelType) {
        case PanelType::System:
            if (args.empty()) return;
            // [kind, 0, 1]: a reward's coins reached the counter.
            if (args.size() >= 3 && args[2] == 1) {
                CountUpTo(static_cast<Reward>(args[0]));
                return;
            }
            // Without the third number the counter jumps straight to the saved value instead of
            // counting up.
            switch (static_cast<Reward>(args[0])) {
                case Reward::Gold: UpdateGoldText(); break;
                case Reward::Cash: UpdateCashText(); break;
                case Reward::AmazonCard: UpdateAmazonCardText(); break;
                case Reward::Cash_MoneyBox: UpdatePigProgress(); break;
                default: break;
            }
            return;
        case PanelType::MainPanel:
            // [] asks for the play tutorial step through the main panel's own path; only [0, N] starts a game.
            if (args.size() < 2 || args[0] != static_cast<int>(Args::PlayMainTransitionGameAnimation)) return;
            // Kept before the animation starts, as AtMainToGameTransitionMid reads it later to
            // open the game panel.
            gamePanelNum = args[1];
            animator.SetBool("ToGame", true);
            AudioManager::PlayOneShot(AudioPlayArea::EnterGamePage, false);
            // Has to come before RefreshPayBubble, which reads it; the return from the game keeps
            // the same order.
            inPlay_ = true;
            RefreshPayBubble();
            SetVisible(giftButton, false);
            SetVisible(mini_gameButton, false);
            return;
        case PanelType::GamePanel:
            // Only a leading 0 means the play is over: the column goes home and the home buttons
            // are set again.
            if (args.empty() || args[0] != 0) return;
            animator.SetBool("ToGame", false);
            RefreshTaskRedpoint();
            inPlay_ = false;
            RefreshPayBubble();
            SetVisible(giftButton, data.isPackBThisTime);
            SetVisible(mini_gameButton, false);
            return;
        case PanelType::GetSingleRewardPanel:
            // If the phone panel is open, the reward came on top of it: it gets the message and
            // the game stays paused. The game resumes when the phone panel sends its own message.
            if (UIManager::PanelShow(PanelType::DrawPhonePanel))
                UIManager::SendMessageToPanel(PanelType::MainMenu, PanelType::DrawPhonePanel, {});
            else
                ResumeGameIfShowing();
            return;
        case PanelType::TaskPanel:
            RefreshTaskRedpoint();
            return;
        case PanelType::CashoutPanel:
            // During a play, leaving the cash-out only resumes the game. At home a leading 1
            // points the guide at the gift button.
            if (UIManager::PanelShow(PanelType::GamePanel))
                ResumeGameIfShowing();
            else if (!args.empty() && args[0] == 1)
                ShowGuide(giftButton.Owner(), "Pt_Earn");
            return;
        // Start of the guide chain: this panel's message brings the cash guide, the end of that
        // one the Amazon guide, and the end of that one an empty message to the main panel, which
        // then points at the play button. Each link waits for the message of the one before.
        case PanelType::GetSingleCashPanel:
            ShowGuide(cashButton.Owner(), "Cashout_Cash");
            return;
        case PanelType::GuidePanel: {
            if (args.empty()) return;
            const auto guide = static_cast<GuideType>(args[0]);
            if (guide == GuideType::Cashout_Cash)
                ShowGuide(amazonButton.Owner(), "Cashout_Amazon");
            else if (guide == GuideType::Cashout_Amazon)
                UIManager::SendMessageToPanel(PanelType::MainMenu, PanelType::MainPanel, {});
            else if (guide == GuideType::Pt_Earn && args.size() >= 2 && args[1] == 1)
                OnGiftButtonClick();
            return;
        }
        case PanelType::DrawPhonePanel:
            UpdatePhoneProgress();
            ResumeGameIfShowing();
            return;
        case PanelType::WheelPanel:
            UpdatePhoneProgress();
            return;
        default:
            return;
    }
}

void MainMenuPanel::OnAnimationEvent(std::string_view function) {
    if (function == "AtMainToGameTransitionMid") AtMainToGameTransitionMid();
}

void MainMenuPanel::AtMainToGameTransitionMid() {
    // Opened at the animation's mid event rather than at the play press, so the transition is
    // already under way when the game panel appears.
    UIManager::ShowPanel(PanelType::GamePanel, PanelType::MainMenu, {gamePanelNum});
}

// Steps through nine kinds in a fixed order, with an index that counts from 1. The first call
// fills the list and gives entry 1; later calls give 2 to 9, and the step to 10 wraps back to 1.
// The array access therefore subtracts 1.
const Sprite* MainMenuPanel::GetNextDrawPhoneIcon() {
    if (drawPhoneButtonIconOrder.empty()) {
        drawPhoneButtonIconOrder = {Reward::SamsungPhone,   Reward::SonyTV, Reward::LV_Bag,
                                    Reward::iPad,           Reward::DysonHairDryer, Reward::Switch,
                                    Reward::PhilipsCoffeeMachine, Reward::GucciPerfume, Reward::ChanelLipstick};
        drawPhoneButtonIconIndex = 1;
    } else {
        ++drawPhoneButtonIconIndex;
        if (drawPhoneButtonIconIndex > static_cast<int>(drawPhoneButtonIconOrder.size())) drawPhoneButtonIconIndex = 1;
    }
    const Reward kind = drawPhoneButtonIconOrder[static_cast<std::size_t>(drawPhoneButtonIconIndex - 1)];
    // The name is made in a kept string: the icon changes every few seconds for as long as the home screen shows.
    giftIconName_.assign("Gift_").append(engine::EnumName(kind));
    return SpriteManager::GetSprite(SpriteAtlas_Name::MainMenu, giftIconName_);
}

// ---- Balances ----

void MainMenuPanel::ShowGold(int value) {
    // Remembers what the label shows, which may lag behind the balance; CountUpTo starts from this
    // number.
    shownGold_ = value;
    goldText.SetText(ExtensionManager::GetTokenShowString(value));
}

void MainMenuPanel::ShowCash(int value) {
    shownCash_ = value;
    // Every frame of a count-up: formatted into a kept string, so the label's text needs no new storage.
    LanguageManager::FormatTo(cashShown_, Text(LanguageAreaEnum::Money_Symbol), ExtensionManager::GetCashShowString(value, false));
    cashText.AssignText(cashShown_);
}

void MainMenuPanel::UpdateGoldText() {
    // A negative time means no count is running. Without this, a count under way would overwrite
    // the label on the next frame.
    goldTime_ = -1;
    ShowGold(GameManager::SaveData().gold);
}

void MainMenuPanel::UpdateCashText() {
    cashTime_ = -1;
    ShowCash(GameManager::GetShowCashValue());
}

// Starts from the number now shown, so a second reward during a count goes on from there without a
// jump back. Gold and cash have their own start and time and can count together; other kinds set
// neither. The shared task is started only if it is not running yet.
void MainMenuPanel::CountUpTo(Reward kind) {
    if (kind == Reward::Gold) {
        goldFrom_ = shownGold_;
        goldTime_ = 0;
    } else if (kind == Reward::Cash) {
        cashFrom_ = shownCash_;
        cashTime_ = 0;
    }
    if (!Tasks().IsRunning(CountUpTaskName)) Tasks().Start(CountUpTaskName, CountUp());
}

engine::Task MainMenuPanel::CountUp() {
    // One task for the panel's life: a count-up starts none, so counting frames allocate nothing.
    for (;;) {
        co_await engine::NextFrame{};
        const double dt = Root().Tasks().Loop().Clock().DeltaTime();
        // Moves one counter on by a frame. From 100 to 200, halfway through the time, u is 0.5 and
        // the value 150; at u = 1 it is exactly the target. The label is written only when the
        // rounded number changes, and the negative time at the end stops the count.
        const auto step = [&](double& time, int from, int to, int shown, auto show) {
            if (time < 0) return;
            time += dt;
            const double u = std::min(time / CountUpSeconds, 1.0);
            const int value = from + static_cast<int>(std::lround(static_cast<double>(to - from) * u));
            if (value != shown) show(value);
            if (u >= 1.0) time = -1;
        };
        // The target is read anew each frame, so a balance that changes during the count is still
        // the one the count ends on.
        step(goldTime_, goldFrom_, GameManager::SaveData().gold, shownGold_, [this](int v) { ShowGold(v); });
        step(cashTime_, cashFrom_, GameManager::GetShowCashValue(), shownCash_, [this](int v) { ShowCash(v); });
    }
}

void MainMenuPanel::UpdateAmazonCardText() {
    amazonText.SetText(ExtensionManager::GetTokenShowString(GameManager::SaveData().amazonCard));
}

void MainMenuPanel::UpdatePigProgress() {
    // The share of the target saved so far: a quarter of the target fills a quarter of the bar.
    pig_progressImage.SetFillAmount(static_cast<float>(GameManager::SaveData().cash_moneyBox) / kMoneyBoxTarget);
}

void MainMenuPanel::UpdatePhoneProgress() {
    const float need = static_cast<float>(ConfigManager::GetCurrentSpinNeedBingoTime());
    phone_progressImage.SetFillAmount(static_cast<float>(GameManager::SaveData().bingoForLuckySpin_Times) / need);
}

void MainMenuPanel::RefreshTaskRedpoint() { taskRedpoint.SetActive(ConfigManager::CheckTaskHasFinish()); }

// ---- Buttons ----

bool MainMenuPanel::CanOpenBalanceFeature() const {
    // The gold, cash and Amazon buttons ask this before they pause the game or open anything, so a
    // refused press changes nothing.
    if (!GameManager::SaveData().isPackBThisTime) return false;
    const GameState state = CardGenerate::gameState;
    if (state != GameState::Unknow && state != GameState::Playing) return false;
    // Only true while the game panel is showing.
    return !UIManager::GetWillShowWheelPanel();
}

// Sends [1] to pause, and ResumeGameIfShowing sends [0] to go on. Both do nothing at home, so
// callers need not know where the player is. A handler that pauses relies on the opened panel's
// message in SendArgs to resume.
void MainMenuPanel::PauseGameIfShowing() {
    if (UIManager::PanelShow(PanelType::GamePanel))
        UIManager::SendMessageToPanel(PanelType::MainMenu, PanelType::GamePanel, {1});
}

void MainMenuPanel::ResumeGameIfShowing() {
    if (UIManager::PanelShow(PanelType::GamePanel))
        UIManager::SendMessageToPanel(PanelType::MainMenu, PanelType::GamePanel, {0});
}

void MainMenuPanel::OpenCashout(int tab) { UIManager::ShowPanel(PanelType::CashoutPanel, PanelType::MainMenu, {tab}); }

void MainMenuPanel::OnGoldButtonClick() {
    if (!CanOpenBalanceFeature()) return;
    PauseGameIfShowing();
    OpenCashout(0);
}

void MainMenuPanel::OnCashButtonClick() {
    if (!CanOpenBalanceFeature()) return;
    PauseGameIfShowing();
    // Asked before the flag is set, because the flag makes the answer false. The day is marked
    // only while the bubble is due, so other clicks on cash leave the flag alone.
    if (PayBubbleDue()) {
        GameManager::SetHasClickCashToday();
        SetVisible(paypalGo, false);
    }
    OpenCashout(1);
}

void MainMenuPanel::OnAmazonButtonClick() {
    if (!CanOpenBalanceFeature()) return;
    PauseGameIfShowing();
    OpenCashout(0);
}

void MainMenuPanel::OnSettingButtonClick() { UIManager::ShowPanel(PanelType::SettingPanel, PanelType::MainMenu, {}); }

void MainMenuPanel::OnBackMainButtonClick() {
    // The home button works only while a game is being played and no wheel is about to show; the
    // game is then paused behind the question panel.
    if (CardGenerate::gameState != GameState::Playing || UIManager::GetWillShowWheelPanel()) return;
    UIManager::ShowPanel(PanelType::BackToMainPanel, PanelType::MainMenu, {});
    UIManager::SendMessageToPanel(PanelType::MainMenu, PanelType::GamePanel, {1});
}

void MainMenuPanel::OnGiftButtonClick() {
    auto& data = GameManager::SaveData();
    // The friend panel needs its data, so until this has arrived the press brings only a tip.
    if (!data.friendData.hasGet) {
        if (GameManager::Instance) GameManager::Instance->ShowTip(Text(LanguageAreaEnum::Tip_FriendDataNotGet), 1.0f);
        return;
    }
    UIManager::ShowPanel(PanelType::Friend, PanelType::MainMenu, {});
    // Marking the day also sends the first-friend-click event, so it is sent once a day.
    if (!data.hasClcikGiftFriendToday) GameManager::SetHasClickGiftFriendToday();
}

void MainMenuPanel::OnMiniGameButtonClick() {
    UIManager::HidePanel(Root());
    // The main panel takes a single 0 from this sender as the order to hide, so both home layers
    // are gone before the mini-game's panels open.
    UIManager::SendMessageToPanel(PanelType::MainMenu, PanelType::MainPanel, {0});
    UIManager::ShowPanel(PanelType::Mini_Menu, PanelType::MainMenu, {});
    UIManager::ShowPanel(PanelType::Mini_Dice, PanelType::MainMenu, {});
}

void MainMenuPanel::OnTaskButtonClick() { UIManager::ShowPanel(PanelType::TaskPanel, PanelType::MainMenu, {}); }

// Has the state and wheel checks of the balance buttons but not the pack check; OnCreated already
// hides this button when the pack is off.
void MainMenuPanel::OnPhoneButtonClick() {
    const GameState state = CardGenerate::gameState;
    if (state != GameState::Unknow && state != GameState::Playing) return;
    if (UIManager::GetWillShowWheelPanel()) return;
    PauseGameIfShowing();
    UIManager::ShowPanel(PanelType::DrawPhonePanel, PanelType::MainMenu, {});
}

void MainMenuPanel::OnPigButtonClick() { UIManager::ShowPanel(PanelType::MoneyBoxPanel, PanelType::MainMenu, {}); }

void MainMenuPanel::OnGiftBallonButtonClick() {
    if (UIManager::GetWillShowWheelPanel()) return;
    // The balloon is put away before the check below, so it goes even when no reward may be given
    // any more.
    ballonAnimator.Play("idle");
    SetVisible(gift_ballonButton, false);
    if (!ConfigManager::CheckWetherCanFlyGiftBallon()) return;
    int amount = 0;
    // Fills amount as well as returning the kind, so it must run before the panel's arguments are
    // built. The game paused below resumes when the reward panel reports back to SendArgs.
    const Reward kind = ConfigManager::GetRandomGiftBallonReward(amount);
    UIManager::ShowPanel(PanelType::GetSingleRewardPanel, PanelType::MainMenu, {static_cast<int>(kind), amount});
    PauseGameIfShowing();
}

engine::Task MainMenuPanel::WarmNextPanels() {
    // Once the home screen's entrance has played, the heaviest panels it leads to get their sprites while it
    // idles, so their first opening does not rasterise them all in one frame.
    co_await engine::WaitSeconds{1.0f};
    for (PanelType next : {PanelType::GamePanel, PanelType::WheelPanel, PanelType::Friend}) UIManager::WarmPanel(next);
}

engine::Task MainMenuPanel::GiftBallonFly() {
    // A player who has the starting reward waits the normal interval for the first balloon; a new
    // player has a delay of its own.
    co_await engine::WaitSeconds{GameManager::SaveData().hasGetNewPlayerReward ? NormalFlyInterval : FirstFlyDelay};
    if (!ConfigManager::CheckWetherCanFlyGiftBallon()) co_return;
    ballonAnimator.Play("Fly");
    co_await engine::WaitSeconds{FlyDuration};
    for (;;) {
        co_await engine::WaitSeconds{NormalFlyInterval};
        ballonAnimator.Play("idle");
        // Gives the animator a frame in idle, so the next Fly starts from there. The permission is
        // checked again before each flight, and the first refusal ends this task; OnCreated, its
        // only start here, does not run again.
        co_await engine::NextFrame{};
        if (!ConfigManager::CheckWetherCanFlyGiftBallon()) co_return;
        ballonAnimator.Play("Fly");
        co_await engine::WaitSeconds{FlyDuration};
    }
}

void MainMenuPanel::ShowGuide(View& target, std::string_view guideName) {
    engine::ui::Vec2 corners[4];
    target.WorldCorners(corners);
    // Width and height are the lengths of the two sides that meet at corner 0, which stay right
    // for a rotated target: a side of (3, 4) has length 5.
    const auto width = corners[3] - corners[0];
    const auto height = corners[1] - corners[0];
    const engine::ui::Vec2 size{std::hypot(width.x, width.y), std::hypot(height.x, height.y)};
    UIManager::ShowGuidePanel(PanelType::MainMenu, target.WorldPosition(), size, guideName);
}

}  // namespace Out_Module

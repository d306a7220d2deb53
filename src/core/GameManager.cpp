/*
 * Gives the game one place to change the player's record and to reach its timers, toast and
 * start-up steps. Most methods hand straight on to a helper; AddReward and ChangeCardNum hold
 * their logic here, since they must keep record, broadcasts and panel messages in step. The record
 * is reached through SaveData, which loads it on first use. A play runs from ChangeCardNum with a
 * negative change, which starts the play clock, to SendAdjustGameEndEvent, which stops it.
 */
#include "core/GameManager.h"

#include <algorithm>

#include "core/Counters.h"
#include "core/EventManager.h"
#include "core/GameAnalytics.h"
#include "core/GameLifecycle.h"
#include "core/GameTimers.h"
#include "core/GameToast.h"
#include "core/PackB.h"
#include "core/RecordCounters.h"
#include "core/RecordLimits.h"
#include "core/SaveData.h"
#include "core/SaveManager.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/TaskRunner.h"

namespace Out_Module {

// The manager's helpers, one concern each, and the task runner their timers live on.
struct GameManager::Parts {
    // toast and timers are built from runner, so runner must stay declared before them: members
    // are constructed in declaration order and destroyed in reverse, which keeps runner alive
    // until the others are gone.
    Parts(GameManager& game, engine::FrameLoop& loop) : runner(loop), toast(runner), timers(game, runner), lifecycle(game) {}
    engine::TaskRunner runner;
    GameToast toast;
    GameTimers timers;
    GameLifecycle lifecycle;
};

GameManager::GameManager() : GameManager(engine::FrameLoop::Main()) {}

// Parts receives a manager whose constructor has not finished, so helpers may keep the reference
// but must not call into it while being built. The newest manager takes over Instance.
GameManager::GameManager(engine::FrameLoop& loop) : parts_(new Parts(*this, loop)) { Instance = this; }

GameManager::~GameManager() {
    // Saves come off the frame loop before anything is torn down. GameLifecycle's destructor calls
    // DetachSaves again, which then does nothing because savesAttached_ is already false.
    parts_->lifecycle.DetachSaves();
    // A manager created later may have taken Instance over, and the end of the older one must not
    // clear it.
    if (Instance == this) Instance = nullptr;
    delete parts_;
}

// --- Start-up and lifecycle ---

void GameManager::Start(const StartupContext& context) { parts_->lifecycle.Start(context); }

bool GameManager::NewPlayerPackIsB() { return PackB::NewPlayerPackIsB(); }

void GameManager::OnLoadingEnd() { parts_->lifecycle.OnLoadingEnd(); }

void GameManager::OnApplicationFocus(bool focus) { parts_->lifecycle.OnFocus(focus); }

void GameManager::OnApplicationPause(bool paused) { parts_->lifecycle.OnPause(paused); }

void GameManager::OnApplicationQuit() { parts_->lifecycle.OnQuit(); }

// Refers to a string inside the lifecycle helper: it is valid only while this manager lives, and
// its text can change at the next quit.
const std::string& GameManager::QuitSaveError() const { return parts_->lifecycle.QuitSaveError(); }

Out_Module::SaveData& GameManager::SaveData() {
    // GameLifecycle::Start tests the same pointer, so a read before start-up loads the record and
    // start-up keeps that instance. The dereference below relies on Init leaving a record in
    // place.
    if (!SaveManager::saveData) SaveManager::Init();
    return *SaveManager::saveData;
}

// --- Rewards ---

void GameManager::AddReward(Reward reward, int num, bool updateTokenText, bool tellMenus) {
    auto& d = SaveData();
    // A negative num spends. Only the gold, cash, AmazonCard and Key cases look at
    // updateTokenText; the fragment cases change their count without a broadcast. A kind with no
    // case changes nothing but still reaches the menu messages.
    switch (reward) {
        case Reward::Gold:
        case Reward::ManyGold:
            d.gold = SaturatingAdd(d.gold, num);
            if (updateTokenText) EventManager::Broadcast(EventType::UpdateMenuGoldText);
            break;
        case Reward::Cash:
        case Reward::ManyCash:
            d.cash = SaturatingAdd(d.cash, num);
            if (updateTokenText) EventManager::Broadcast(EventType::UpdateMenuCashText);
            break;
        case Reward::AmazonCard:
            d.amazonCard = SaturatingAdd(d.amazonCard, num);
            if (updateTokenText) EventManager::Broadcast(EventType::UpdateMenuAmazonCardText);
            break;
        case Reward::Macbook: d.macFragment = SaturatingAdd(d.macFragment, num); break;
        case Reward::SamsungPhone: d.phoneFragment = SaturatingAdd(d.phoneFragment, num); break;
        case Reward::SonyTV: d.SonyTV_Fragment = SaturatingAdd(d.SonyTV_Fragment, num); break;
        case Reward::LV_Bag: d.LV_BagFragment = SaturatingAdd(d.LV_BagFragment, num); break;
        case Reward::iPad: d.iPadFragment = SaturatingAdd(d.iPadFragment, num); break;
        case Reward::DysonHairDryer: d.DysonHairDryerFragment = SaturatingAdd(d.DysonHairDryerFragment, num); break;
        case Reward::Switch: d.SwitchFragment = SaturatingAdd(d.SwitchFragment, num); break;
        case Reward::PhilipsCoffeeMachine: d.PhilipsCoffeeMachineFragment = SaturatingAdd(d.PhilipsCoffeeMachineFragment, num); break;
        case Reward::GucciPerfume: d.GucciPerfumeFragment = SaturatingAdd(d.GucciPerfumeFragment, num); break;
        case Reward::ChanelLipstick: d.ChanelLipstickFragment = SaturatingAdd(d.ChanelLipstickFragment, num); break;
        case Reward::Key:
            // Keys stay between 0 and 3: 2 plus 5 gives 3, and 1 minus 4 gives 0.
            d.key = std::clamp(SaturatingAdd(d.key, num), 0, 3);
            if (updateTokenText) EventManager::Broadcast(EventType::UpdateKeyShow);
            break;
        case Reward::CashFragment: d.CashFragment = SaturatingAdd(d.CashFragment, num); break;
        // Cards also involve the refill timer, the play counters and the stock hook, which
        // ChangeCardNum handles, so this case returns before any menu is told.
        case Reward::PlayBingoTicket:
            engine::Log::Error("Can not use this function to add playbingo ticket , use [ChangeCardNum].");
            return;
        default: break;
    }
    if (!tellMenus) return;
    // Read back after the change, so the menus get the resulting balance and not num: 2 keys plus
    // 5 sends 3.
    const std::vector<int> message{static_cast<int>(reward), GetRewardValue(reward)};
    if (hooks.PanelShow(PanelType::MainMenu)) hooks.SendMessageToPanel(PanelType::System, PanelType::MainMenu, message);
    if (hooks.PanelShow(PanelType::Mini_Menu))
        hooks.SendMessageToPanel(PanelType::System, PanelType::Mini_Menu, message);
    // Sent whether or not GamePanel is showing, and judged by the sign of num, so it goes out even
    // when the key count was already 0.
    if (reward == Reward::Key && num < 0) hooks.SendMessageToPanel(PanelType::System, PanelType::GamePanel, {});
}

// Each kind AddReward pays must read the same field here, because AddReward reports its result
// through this method. Kinds not listed read 0.
int GameManager::GetRewardValue(Reward reward) {
    const auto& d = SaveData();
    switch (reward) {
        case Reward::Gold:
        case Reward::ManyGold: return d.gold;
        case Reward::Cash:
        case Reward::ManyCash: return d.cash;
        case Reward::AmazonCard: return d.amazonCard;
        case Reward::PlayBingoTicket: return d.cardNum;
        case Reward::Macbook: return d.macFragment;
        case Reward::SamsungPhone: return d.phoneFragment;
        case Reward::SonyTV: return d.SonyTV_Fragment;
        case Reward::LV_Bag: return d.LV_BagFragment;
        case Reward::iPad: return d.iPadFragment;
        case Reward::DysonHairDryer: return d.DysonHairDryerFragment;
        case Reward::Switch: return d.SwitchFragment;
        case Reward::PhilipsCoffeeMachine: return d.PhilipsCoffeeMachineFragment;
        case Reward::GucciPerfume: return d.GucciPerfumeFragment;
        case Reward::ChanelLipstick: return d.ChanelLipstickFragment;
        case Reward::CashFragment: return d.CashFragment;
        case Reward::FriendCoin: return d.friendCoin;
        default: return 0;
    }
}

// Adds newPlayerCash for display without moving it into cash: 500 cash and 200 newPlayerCash show
// as 700, while GetRewardValue(Reward::Cash) still returns 500.
int GameManager::GetShowCashValue() {
    const auto& d = SaveData();
    return SaturatingAdd(d.cash, d.newPlayerCash);
}

// A gain moves only the stock and the refill state, while a negative change is taken as the start
// of a play: it is counted, reported and timed. Callers must therefore not pass a negative change
// for any other purpose.
void GameManager::ChangeCardNum(int changeValue, PanelType fromBasePanel) {
    auto& d = SaveData();
    const int old = d.cardNum;
    d.cardNum = SaturatingAdd(old, changeValue);
    // Restarts the wait for the next card. A change from a full stock begins a fresh wait, and so
    // does one from System; a change from another panel below the limit leaves the current wait as
    // it is.
    if (fromBasePanel == PanelType::System || old >= RecordLimits::MaxBingoCardNum)
        d.lastGetCardTime = SaveManager::RefillNow();
    if (changeValue < 0) {
        AddTotalPlayCardNum(-changeValue);
        // Must come before the start event, because GameAnalytics::ClickPlay sends totalPlayTimes
        // as the event's id.
        AddTotalPlayTimes();
        SendAdjustGameClickPlayEvent(-changeValue);
        StartRecordTime();
        // Cards spent on a play are written at once: a player who kills the app mid-play must not get
        // them back at the next launch.
        SaveManager::RequestSave();
    }
    // The timer follows crossings of the limit, which is why the old stock is kept. With a limit
    // of M, going from M-1 to M stops it, M to M-2 starts it, and M-3 to M-2 leaves it alone.
    if (d.cardNum >= RecordLimits::MaxBingoCardNum) StopCardRefillTimer();
    else if (old >= RecordLimits::MaxBingoCardNum) StartCardRefillTimer();
    // Tested directly and not through Pick, so only a hook set on this lifetime's own hooks hears
    // of the change.
    if (hooks.cardStockChanged) hooks.cardStockChanged(changeValue, fromBasePanel);
    // Comes last so that listeners read the final stock with the timer already settled.
    EventManager::Broadcast(EventType::UpdatePlayBingoTicketText);
}

// --- Counters, flags and bookkeeping ---

void GameManager::AddShowedPigCash(int value) { RecordCounters::AddShowedPigCash(value); }

void GameManager::AddPigCash(int value) { RecordCounters::AddPigCash(value); }

void GameManager::ResetPigCashTask() { RecordCounters::ResetPigCashTask(); }

void GameManager::AddTotalPlayCardNum(int value) { RecordCounters::AddTotalPlayCardNum(value); }

void GameManager::AddTotalAdTimes(int value) { RecordCounters::AddTotalAdTimes(value); }

void GameManager::AddTotalPlayTimes() { RecordCounters::AddTotalPlayTimes(); }
void GameManager::AddCompleteGameTime(int time) { RecordCounters::AddCompleteGameTime(time); }
void GameManager::AddTotalOpenBoxTime(int time) { RecordCounters::AddTotalOpenBoxTime(time); }
void GameManager::AddTodayGetMoreBingoCardsChance() { RecordCounters::AddTodayGetMoreBingoCardsChance(); }

void GameManager::AddGetMoreBallTimes(int value) { RecordCounters::AddGetMoreBallTimes(value); }

void GameManager::AddGetMorekeysTimes() { RecordCounters::AddGetMorekeysTimes(); }
void GameManager::AddGuideStep() { RecordCounters::AddGuideStep(); }
void GameManager::SetHasClickCashToday() { RecordCounters::SetHasClickCashToday(); }

void GameManager::SetHasClickGiftFriendToday() { RecordCounters::SetHasClickGiftFriendToday(); }

void GameManager::SetHasFirstEnterDrawPhone() { RecordCounters::SetHasFirstEnterDrawPhone(); }
void GameManager::SetHasRateus() { RecordCounters::SetHasRateus(); }
void GameManager::UnLockCashout() { RecordCounters::UnLockCashout(); }
void GameManager::UnLockPig() { RecordCounters::UnLockPig(); }
void GameManager::UnLockTask() { RecordCounters::UnLockTask(); }
void GameManager::UnLockGiveaways() { RecordCounters::UnLockGiveaways(); }
void GameManager::UnLockInterstialAd() { RecordCounters::UnLockInterstialAd(); }
void GameManager::SetInstallVersion(const std::string& version) { RecordCounters::SetInstallVersion(version); }

bool GameManager::ClickMusicSetting() { return RecordCounters::ClickMusicSetting(); }

bool GameManager::ClickSoundSetting() { return RecordCounters::ClickSoundSetting(); }

void GameManager::ChangeUUID(const std::string& uuid) { RecordCounters::ChangeUUID(uuid); }

void GameManager::ChangeADID(const std::string& adid) { RecordCounters::ChangeADID(adid); }

void GameManager::SaveFriendData(const AllData_FriendData& friendData, const std::string& inviteCode,
                                 const std::string& uuid, const std::string& user_name) {
    RecordCounters::SaveFriendData(friendData, inviteCode, uuid, user_name);
}

void GameManager::SaveInviteReward(double totalPt, int currentReceiveTime) { RecordCounters::SaveInviteReward(totalPt, currentReceiveTime); }

void GameManager::SaveUserName(const std::string& newName) { RecordCounters::SaveUserName(newName); }

void GameManager::ChangeABTestMode(const std::string& mode, bool force) { RecordCounters::ChangeABTestMode(mode, force); }

void GameManager::RefreshDiceGridData() { RecordCounters::RefreshDiceGridData(); }

void GameManager::MoveDicePlayerPosData(int currentIndex) { RecordCounters::MoveDicePlayerPosData(currentIndex); }

void GameManager::UpdateOrderLast() { RecordCounters::UpdateOrderLast(); }

void GameManager::RefreshLuckySpinTime() { RecordCounters::RefreshLuckySpinTime(); }

void GameManager::ShowTip(const std::string& content, float hideDelayTime) { parts_->toast.Show(content, hideDelayTime); }

bool GameManager::TipVisible() const { return parts_->toast.Visible(); }

const std::string& GameManager::TipText() const { return parts_->toast.Text(); }

// Divides by the canvas scales that GameLifecycle::Start stores, so it needs start-up to have run
// and both scales to be non-zero. At a scale of 0.5 a world x of 100 becomes 200; z is dropped and
// returned as 0.
std::array<float, 3> GameManager::WorldToScreenPoint(const std::array<float, 3>& worldPos) {
    return {worldPos[0] / canvasScaleX_, worldPos[1] / canvasScaleY_, 0.0f};
}

// --- Lucky spin ---

void GameManager::ReduceBingoTimeForSpinAfterSpin() { RecordCounters::ReduceBingoTimeForSpinAfterSpin(); }

void GameManager::RefreshLuckySpinReawrd() { RecordCounters::RefreshLuckySpinReawrd(); }

void GameManager::SaveGetSpinRewardState(int index) { RecordCounters::SaveGetSpinRewardState(index); }

void GameManager::SaveSpinRewardClaimState(int index, bool claim) { RecordCounters::SaveSpinRewardClaimState(index, claim); }

// --- Pack B ---

void GameManager::SetIsPackB() { PackB::SetIsPackB(); }

// The flip runs first and its result picks the letter shown: true gives "B", false gives "A".
void GameManager::ChangePack() { ShowTip(PackB::FlipThisLaunch() ? "B" : "A", 3.0f); }

// --- Leaderboard ---

void GameManager::AddPlayWheelTime(int time) { RecordCounters::AddPlayWheelTime(time); }

// --- Tasks ---

void GameManager::TriggerTask(TaskType taskType, int num) { RecordCounters::TriggerTask(taskType, num); }

void GameManager::FinishTask(int taskId, Reward reward) { RecordCounters::FinishTask(taskId, reward); }

// --- Analytics ---

void GameManager::SendAdjustGameStartEvent() { GameAnalytics::GameStart(); }

void GameManager::SendAdjustGameClickPlayEvent(int cardNum) { GameAnalytics::ClickPlay(cardNum); }

void GameManager::SendAdjustGameEndEvent(bool gameOver, int currentCardNum) {
    // Must precede the event, which reports timeInStage as the length of the play.
    StopRecordTime();
    GameAnalytics::GameEnd(gameOver, currentCardNum, timeInStage);
    // Plays are counted when they start, so a first play ends with a count of 1 and unlocks
    // nothing, and the second ends with 2 and unlocks.
    if (SaveData().totalPlayTimes > 1) UnLockInterstialAd();
}

void GameManager::SendAdjustPlayAdEvent(bool hasAd, bool isRewardAd, const std::string& adByWay) { GameAnalytics::PlayAd(hasAd, isRewardAd, adByWay); }

void GameManager::SendAdjustSetPackBEvent() { GameAnalytics::SetPackB(); }

void GameManager::SendAdjustDrawRewardsEvent(Reward reward, bool get) { GameAnalytics::DrawRewards(reward, get); }

void GameManager::SendAdjustFinishTaskEvent(int task_id, Reward reward) { GameAnalytics::FinishTask(task_id, reward); }

void GameManager::SendAdjustFBDeepLink(const std::string& uri) { GameAnalytics::DeepLink(uri); }

void GameManager::SendAdjustClickInviteButtonEvent() { GameAnalytics::ClickInviteButton(); }
void GameManager::SendAdjustTodayFirstClickFriendEvent() { GameAnalytics::TodayFirstClickFriend(); }

void GameManager::SendAdjustOpenBoxEvent() { GameAnalytics::OpenBox(); }

// --- Timers ---

void GameManager::StartCardRefillTimer() { parts_->timers.StartCardRefill(); }

// ChangeCardNum calls this after every change that leaves the stock full, so it must accept a
// timer that is not running.
void GameManager::StopCardRefillTimer() { parts_->timers.StopCardRefill(); }

bool GameManager::CardRefillTimerRunning() const { return parts_->timers.CardRefillRunning(); }

void GameManager::StartRecordTime() { parts_->timers.StartPlayClock(); }

void GameManager::StopRecordTime() { parts_->timers.StopPlayClock(); }

engine::TaskRunner& GameManager::Runner() { return parts_->runner; }

}  // namespace Out_Module

#include "core/GameManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "ads/AdjustEventLogger.h"
#include "ads/AnalyticsSink.h"
#include "config/ConfigManager.h"
#include "core/Counters.h"
#include "core/EventManager.h"
#include "core/PendingClaims.h"
#include "core/SaveManager.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "ui/LanguageManager.h"

namespace Out_Module {
namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// Every event opens with the install version and the A/B mode.
Params EventHead() {
    const auto& d = GameManager::SaveData();
    return {{"install_version", d.installVersion}, {"ab_version", d.mode}};
}

void AddMoney(Params& p) {
    const auto& d = GameManager::SaveData();
    p.emplace_back("value", std::to_string(d.cash));
    p.emplace_back("new_value", std::to_string(d.gold));
    p.emplace_back("stage_id", std::to_string(d.amazonCard));
    p.emplace_back("other_int1", std::to_string(d.gold));
    p.emplace_back("other_int2", std::to_string(d.cash));
}

// Every event goes to the attribution SDK (once it exists) and to the in-memory sink kept for tests.
void Send(const char* token, Params params) {
    if (AdjustEventLogger::Instance) AdjustEventLogger::Instance->SendNamed(token, params);
    AnalyticsSink::Send({token, std::move(params)});
}

engine::DateTime Now() { return engine::Clock::Current().Now(); }

// Counters stop at the ends of int instead of wrapping round.
void Bump(int& counter, int by) { counter = SaturatingAdd(counter, by); }

}  // namespace

GameManager::GameManager(engine::FrameLoop& loop) : runner_(loop) { Instance = this; }

GameManager::~GameManager() {
    if (savesAttached_) SaveManager::DetachFrameLoop();
    if (Instance == this) Instance = nullptr;
}

// --- Start-up and lifecycle ---

void GameManager::Start(const StartupContext& context) {
    Instance = this;
    engine::Log::SetEnabled(false);
    isIOS = false;
    runner_.Loop().SetTargetFrameRate(60);
    hooks.LanguageInit();
    LanguageManager::SetPackBQuery([] { return GameManager::SaveData().isPackBThisTime; });
    // Requested saves and the autosave run at the end of each frame from here on.
    SaveManager::AttachFrameLoop(runner_.Loop());
    savesAttached_ = true;
    // The record loads once a run; an earlier read may already have loaded it, and reloading would
    // drop its changes and leave references to the old instance dangling.
    if (!SaveManager::saveData) SaveManager::Init();
    if (context.initPanelLayers) context.initPanelLayers();
    if (context.initAudio) context.initAudio();
    ExpandCoe = context.canvasHeight / 1920.0f;
    // Taller than the design, as the flag's name says: a shorter screen (a tablet) has less room, not more,
    // and must not push its top controls down.
    IsBigScreen = ExpandCoe > 1.0f;
    canvasScaleX_ = context.canvasScaleX;
    canvasScaleY_ = context.canvasScaleY;
    if (context.scaleBackground) context.scaleBackground(ExpandCoe);
    StartCardRefillTimer();
    hooks.ShowPanel(PanelType::LoadingPanel, PanelType::System, {});
}

bool GameManager::NewPlayerPackIsB() {
    // Only an explicit B gives the signal: unset, the game behaves as an install nothing lifted.
    const std::string& pack = engine::Settings::Get("new_player_pack");
    if (pack == "B" || pack == "b") return true;
    if (!pack.empty() && pack != "A" && pack != "a")
        engine::Log::Warn("setting new_player_pack is \"{}\", not A or B; new players start in pack A", pack);
    return false;
}

void GameManager::OnLoadingEnd() {
    if (WillSetPackB) SetIsPackB();
    if (NewPlayerPackBEventOwed) {
        NewPlayerPackBEventOwed = false;
        SendAdjustSetPackBEvent();
    }
    auto& d = SaveData();
    d.isPackBThisTime = d.isPackB;
    if (d.mode.empty()) ChangeABTestMode("A", true);
    SendAdjustGameStartEvent();
    isLoadingEnd = true;
    hooks.ShowPanel(PanelType::MainMenu, PanelType::System, {});
    hooks.ShowPanel(PanelType::MainPanel, PanelType::System, {});
    // The player hears about a damaged save on the home screen, where the toast is seen.
    switch (SaveManager::LastLoadOutcome()) {
        case SaveManager::LoadOutcome::Repaired:
            ShowTip(hooks.Text(LanguageAreaEnum::Tip_RecordRepaired), RecordNoticeTipSeconds);
            break;
        case SaveManager::LoadOutcome::Restarted:
            ShowTip(hooks.Text(LanguageAreaEnum::Tip_RecordRestarted), RecordNoticeTipSeconds);
            break;
        default: break;
    }
    // A prize left on a claim panel when the app was last killed comes back now, on the home screen.
    PendingClaims::OfferAtLaunch();
}

bool GameManager::SaveOnLifecycle(const char* why) {
    // The app may not come back from here, so the save is flushed to the disk as well.
    if (SaveManager::TrySave(true)) return true;
    engine::Log::Error("could not save the player record on {}: {}", why, SaveManager::LastSaveError());
    return false;
}

void GameManager::OnApplicationFocus(bool focus) {
    isFocus = focus;
    if (!focus && !SaveOnLifecycle("focus loss")) ShowTip(hooks.Text(LanguageAreaEnum::Tip_SaveFailed), SaveFailedTipSeconds);
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused && !SaveOnLifecycle("pause")) ShowTip(hooks.Text(LanguageAreaEnum::Tip_SaveFailed), SaveFailedTipSeconds);
}

void GameManager::OnApplicationQuit() {
    quitSaveError_.clear();
    if (!SaveOnLifecycle("quit")) quitSaveError_ = "the progress could not be saved: " + SaveManager::LastSaveError();
}

Out_Module::SaveData& GameManager::SaveData() {
    if (!SaveManager::saveData) SaveManager::Init();
    return *SaveManager::saveData;
}

// --- Rewards ---

void GameManager::AddReward(Reward reward, int num, bool updateTokenText, bool tellMenus) {
    auto& d = SaveData();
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
            d.key = std::clamp(SaturatingAdd(d.key, num), 0, 3);
            if (updateTokenText) EventManager::Broadcast(EventType::UpdateKeyShow);
            break;
        case Reward::CashFragment: d.CashFragment = SaturatingAdd(d.CashFragment, num); break;
        case Reward::PlayBingoTicket:
            engine::Log::Error("Can not use this function to add playbingo ticket , use [ChangeCardNum].");
            return;
        default: break;
    }
    if (!tellMenus) return;
    const std::vector<int> message{static_cast<int>(reward), GetRewardValue(reward)};
    if (hooks.PanelShow(PanelType::MainMenu)) hooks.SendMessageToPanel(PanelType::System, PanelType::MainMenu, message);
    if (hooks.PanelShow(PanelType::Mini_Menu))
        hooks.SendMessageToPanel(PanelType::System, PanelType::Mini_Menu, message);
    if (reward == Reward::Key && num < 0) hooks.SendMessageToPanel(PanelType::System, PanelType::GamePanel, {});
}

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

int GameManager::GetShowCashValue() {
    const auto& d = SaveData();
    return SaturatingAdd(d.cash, d.newPlayerCash);
}

void GameManager::ChangeCardNum(int changeValue, PanelType fromBasePanel) {
    auto& d = SaveData();
    const int old = d.cardNum;
    d.cardNum = SaturatingAdd(old, changeValue);
    if (fromBasePanel == PanelType::System || old >= ConfigManager::MaxBingoCardNum)
        d.lastGetCardTime = SaveManager::RefillNow();
    if (changeValue < 0) {
        AddTotalPlayCardNum(-changeValue);
        AddTotalPlayTimes();
        SendAdjustGameClickPlayEvent(-changeValue);
        StartRecordTime();
        // Cards spent on a play are written at once: a player who kills the app mid-play must not get
        // them back at the next launch.
        SaveManager::RequestSave();
    }
    if (d.cardNum >= ConfigManager::MaxBingoCardNum) StopCardRefillTimer();
    else if (old >= ConfigManager::MaxBingoCardNum) StartCardRefillTimer();
    if (hooks.cardStockChanged) hooks.cardStockChanged(changeValue, fromBasePanel);
    EventManager::Broadcast(EventType::UpdatePlayBingoTicketText);
}

// --- Counters, flags and bookkeeping ---

void GameManager::AddShowedPigCash(int value) {
    auto& pig = SaveData();
    pig.newPlayerCash = SaturatingAdd(pig.newPlayerCash, value);
    hooks.SendMessageToPanel(PanelType::System, PanelType::MainMenu, {2});
}

void GameManager::AddPigCash(int value) {
    auto& d = SaveData();
    const int old = d.cash_moneyBox;
    const long long sum = static_cast<long long>(old) + value;
    d.cash_moneyBox = sum <= ConfigManager::MoneyBoxCashTargetExchangeNeedNum
                          ? static_cast<int>(sum)
                          : ConfigManager::MoneyBoxCashTargetExchangeNeedNum;
    if (d.cash_moneyBox > old) d.total_pigCash = SaturatingAdd(d.total_pigCash, d.cash_moneyBox - old);
    hooks.SendMessageToPanel(PanelType::System, PanelType::MainMenu, {static_cast<int>(Reward::Cash_MoneyBox)});
}

void GameManager::ResetPigCashTask() {
    auto& d = SaveData();
    d.pig_totalAdTimes = 0;
    d.pig_totalPlayCard = 0;
}

void GameManager::AddTotalPlayCardNum(int value) {
    auto& d = SaveData();
    d.totalCardNum = SaturatingAdd(d.totalCardNum, value);
    if (d.cash_moneyBox >= ConfigManager::MoneyBoxCashTargetExchangeNeedNum)
        d.pig_totalPlayCard = SaturatingAdd(d.pig_totalPlayCard, value);
}

void GameManager::AddTotalAdTimes(int value) {
    auto& d = SaveData();
    d.totalAdTimes = SaturatingAdd(d.totalAdTimes, value);
    if (d.cash_moneyBox >= ConfigManager::MoneyBoxCashTargetExchangeNeedNum)
        d.pig_totalAdTimes = SaturatingAdd(d.pig_totalAdTimes, value);
}

void GameManager::AddTotalPlayTimes() { Bump(SaveData().totalPlayTimes, 1); }
void GameManager::AddCompleteGameTime(int time) { Bump(SaveData().completeGameTimes, time); }
void GameManager::AddTotalOpenBoxTime(int time) { Bump(SaveData().totalOpenBoxTimes, time); }
void GameManager::AddTodayGetMoreBingoCardsChance() { Bump(SaveData().totdayGetMoreCardsTimes, 1); }

void GameManager::AddGetMoreBallTimes(int value) {
    auto& d = SaveData();
    Bump(d.todayGetMoreBallTimes, value);
    Bump(d.totalGetMoreBallTimes, value);
}

void GameManager::AddGetMorekeysTimes() { Bump(SaveData().getMoreKeysTimes, 1); }
void GameManager::AddGuideStep() { Bump(SaveData().guideStep, 1); }
void GameManager::SetHasClickCashToday() { SaveData().hasClickCashToday = true; }

void GameManager::SetHasClickGiftFriendToday() {
    SaveData().hasClcikGiftFriendToday = true;
    SendAdjustTodayFirstClickFriendEvent();
}

void GameManager::SetHasFirstEnterDrawPhone() { SaveData().isFirstEnterDrawPhone = false; }
void GameManager::SetHasRateus() { SaveData().hasRateus = true; }
void GameManager::UnLockCashout() { SaveData().hasUnlockCashout = true; }
void GameManager::UnLockPig() { SaveData().islockPig = false; }
void GameManager::UnLockTask() { SaveData().islockTask = false; }
void GameManager::UnLockGiveaways() { SaveData().islockGiveaways = false; }
void GameManager::UnLockInterstialAd() { SaveData().isLockInterstialAd = false; }
void GameManager::SetInstallVersion(const std::string& version) { SaveData().installVersion = version; }

bool GameManager::ClickMusicSetting() {
    auto& d = SaveData();
    d.music_on = !d.music_on;
    return d.music_on;
}

bool GameManager::ClickSoundSetting() {
    auto& d = SaveData();
    d.sound_on = !d.sound_on;
    return d.sound_on;
}

void GameManager::ChangeUUID(const std::string& uuid) {
    auto& d = SaveData();
    if (d.uuid.empty()) d.uuid = uuid;
}

void GameManager::ChangeADID(const std::string& adid) { SaveData().adid = adid; }

void GameManager::SaveFriendData(const AllData_FriendData& friendData, const std::string& inviteCode,
                                 const std::string& uuid, const std::string& user_name) {
    auto& d = SaveData();
    d.friendData = friendData;
    d.friendData.hasGet = true;
    SaveManager::FriendDataChanged();
    d.inviteCode = inviteCode;
    d.uuid = uuid;
    d.user_name = user_name;
}

void GameManager::SaveInviteReward(double totalPt, int currentReceiveTime) {
    auto& d = SaveData();
    d.friendData.reward_conf.invite_receive = currentReceiveTime;
    d.friendData.user_total = totalPt;
    SaveManager::FriendDataChanged();
}

void GameManager::SaveUserName(const std::string& newName) { SaveData().user_name = newName; }

void GameManager::ChangeABTestMode(const std::string& mode, bool force) {
    auto& d = SaveData();
    if (force || d.mode.empty()) d.mode = mode;
}

void GameManager::RefreshDiceGridData() { SaveData().mini_Dice_Grids = ConfigManager::GetRandomMiniDiceGridType(); }

void GameManager::MoveDicePlayerPosData(int currentIndex) {
    auto& grids = SaveData().mini_Dice_Grids;
    const int last = std::min(currentIndex, static_cast<int>(grids.size()) - 1);
    for (int i = 0; i <= last; ++i) grids[static_cast<std::size_t>(i)] = Mini_Dice_GridType::Old;
}

void GameManager::UpdateOrderLast() {
    auto& d = SaveData();
    d.rankOrderLast = d.rankOrder;
    d.totalBingNumLast = d.totalBingoNum;
}

void GameManager::RefreshLuckySpinTime() { SaveManager::RefreshFragmentPeriod(SaveData(), Now()); }

void GameManager::ShowTip(const std::string& content, float hideDelayTime) {
    tipText_ = content;
    tipVisible_ = true;
    if (hooks.showTip) hooks.showTip(true, tipText_);
    runner_.Stop(TipTimerName);
    runner_.Start(TipTimerName, HideTipAfter(hideDelayTime));
}

engine::Task GameManager::HideTipAfter(float seconds) {
    co_await engine::WaitRealSeconds{seconds};
    tipVisible_ = false;
    if (hooks.showTip) hooks.showTip(false, tipText_);
}

std::array<float, 3> GameManager::WorldToScreenPoint(const std::array<float, 3>& worldPos) {
    return {worldPos[0] / canvasScaleX_, worldPos[1] / canvasScaleY_, 0.0f};
}

// --- Lucky spin ---

void GameManager::ReduceBingoTimeForSpinAfterSpin() {
    auto& d = SaveData();
    Bump(d.bingoForLuckySpin_Times, -ConfigManager::GetCurrentSpinNeedBingoTime());
    Bump(d.luckySpinTimes, 1);
}

void GameManager::RefreshLuckySpinReawrd() {
    auto& d = SaveData();
    d.spinItemState.clear();
    for (Reward kind : ConfigManager::GetDrawPhoneSpinRandomList()) d.spinItemState.emplace_back(static_cast<int>(kind), 0);
    d.spinItemAbandonState.assign(ConfigManager::LuckySpinItemCount, true);
}

void GameManager::SaveGetSpinRewardState(int index) {
    auto& slots = SaveData().spinItemState;
    if (index < 0 || index >= static_cast<int>(slots.size())) {
        engine::Log::Error("lucky spin slot {} does not exist", index);
        return;
    }
    auto& slot = slots[static_cast<std::size_t>(index)];
    if (slot.data1 != static_cast<int>(Reward::PlayBingoTicket)) slot.data2 = 1;
}

void GameManager::SaveSpinRewardClaimState(int index, bool claim) {
    auto& d = SaveData();
    if (index < 0 || index >= static_cast<int>(d.spinItemState.size()) ||
        index >= static_cast<int>(d.spinItemAbandonState.size())) {
        engine::Log::Error("lucky spin slot {} does not exist", index);
        return;
    }
    if (d.spinItemState[static_cast<std::size_t>(index)].data1 != static_cast<int>(Reward::PlayBingoTicket))
        d.spinItemAbandonState[static_cast<std::size_t>(index)] = !claim;
}

// --- Pack B ---

void GameManager::SetIsPackB() {
    auto& d = SaveData();
    if (d.isPackB) return;
    d.isPackB = true;
    SendAdjustSetPackBEvent();
}

void GameManager::ChangePack() {
    auto& d = SaveData();
    d.isPackBThisTime = !d.isPackBThisTime;
    ShowTip(d.isPackBThisTime ? "B" : "A", 3.0f);
}

// --- Leaderboard ---

void GameManager::AddPlayWheelTime(int time) {
    auto& d = SaveData();
    Bump(d.playWheelTimes, time);
    Bump(d.totalBingoNum, time);
    auto& random = engine::Random::Shared();
    for (int n = 0; n < time; ++n) {
        if (d.rankOrder > 27) {
            d.rankOrder -= random.RangeInclusive(13, 17);
            continue;
        }
        if (!d.rankTop10) {
            std::vector<RankItemData> rows;
            rows.reserve(10);
            for (int j = 0; j < 10; ++j) {
                const int head = random.RangeInclusive(1001, 1024);
                std::string name = ConfigManager::GetRandomName();
                const float factor = random.RangeFloat(2.0f * j + 1.0f, 2.0f * j + 2.0f);
                rows.emplace_back(head, std::move(name), static_cast<int>(factor * static_cast<float>(d.totalBingoNum)));
            }
            d.rankTop10 = std::move(rows);
        }
        for (int j = 0; j < 10 && j < static_cast<int>(d.rankTop10->size()); ++j)
            if (d.totalBingoNum >= (*d.rankTop10)[static_cast<std::size_t>(j)].bingo_num) d.rankOrder = 10 - j;
        if (d.rankOrder > 10) d.rankOrder = 10;
    }
}

// --- Tasks ---

void GameManager::TriggerTask(TaskType taskType, int num) {
    for (auto& entry : SaveData().taskProgress) {
        if (entry.data1 == static_cast<int>(taskType)) {
            Bump(entry.data2, num);
            return;
        }
    }
}

void GameManager::FinishTask(int taskId, Reward reward) {
    for (auto& entry : SaveData().taskState) {
        if (entry.data1 == taskId) {
            entry = Data2Int(taskId, 1);
            break;
        }
    }
    SendAdjustFinishTaskEvent(taskId, reward);
}

// --- Analytics ---

void GameManager::SendAdjustGameStartEvent() { Send("TOKEN_open", EventHead()); }

void GameManager::SendAdjustGameClickPlayEvent(int cardNum) {
    Params p = EventHead();
    p.emplace_back("id", std::to_string(SaveData().totalPlayTimes));
    p.emplace_back("power_ok", std::to_string(cardNum));
    Send("TOKEN_stage_start", std::move(p));
}

void GameManager::SendAdjustGameEndEvent(bool gameOver, int currentCardNum) {
    StopRecordTime();
    const auto& d = SaveData();
    Params p = EventHead();
    p.emplace_back("id", std::to_string(d.totalPlayTimes));
    p.emplace_back("value", std::to_string(d.cash));
    p.emplace_back("new_value", std::to_string(d.gold));
    p.emplace_back("stage_id", std::to_string(d.amazonCard));
    p.emplace_back("time", fmt::format("{}", timeInStage));
    p.emplace_back("reason", gameOver ? "1" : "0");
    p.emplace_back("power_ok", std::to_string(currentCardNum));
    p.emplace_back("other_int1", std::to_string(d.gold));
    p.emplace_back("other_int2", std::to_string(d.cash));
    Send("TOKEN_stage_end", std::move(p));
    if (d.totalPlayTimes > 1) UnLockInterstialAd();
}

void GameManager::SendAdjustPlayAdEvent(bool hasAd, bool isRewardAd, const std::string& adByWay) {
    Params p = EventHead();
    p.emplace_back("id", adByWay);
    p.emplace_back("type", isRewardAd ? "1" : "0");
    AddMoney(p);
    Send(hasAd ? "TOKEN_ad" : "TOKEN_noads", std::move(p));
}

void GameManager::SendAdjustSetPackBEvent() { Send("TOKEN_packb", EventHead()); }

void GameManager::SendAdjustDrawRewardsEvent(Reward reward, bool get) {
    const auto& d = SaveData();
    Params p = EventHead();
    p.emplace_back("id", std::to_string(d.luckySpinTimes));
    p.emplace_back("type", reward == Reward::Cash ? "0" : reward == Reward::PlayBingoTicket ? "2" : "1");
    p.emplace_back("value", std::to_string(d.cash));
    p.emplace_back("new_value", std::to_string(d.gold));
    p.emplace_back("stage_id", std::to_string(d.amazonCard));
    p.emplace_back("reason", get ? "1" : "0");
    p.emplace_back("other_int1", std::to_string(d.gold));
    p.emplace_back("other_int2", std::to_string(d.cash));
    Send("TOKEN_gift", std::move(p));
}

void GameManager::SendAdjustFinishTaskEvent(int task_id, Reward reward) {
    Params p = EventHead();
    p.emplace_back("id", std::to_string(task_id));
    p.emplace_back("type", reward == Reward::Cash ? "0" : reward == Reward::Gold ? "1" : "-1");
    AddMoney(p);
    Send("TOKEN_task", std::move(p));
}

void GameManager::SendAdjustFBDeepLink(const std::string& uri) {
    Params p = EventHead();
    p.emplace_back("link", uri);
    p.emplace_back("order_id", uri);
    Send("TOKEN_deeplink", std::move(p));
}

void GameManager::SendAdjustClickInviteButtonEvent() { Send("TOKEN_invite_button", EventHead()); }
void GameManager::SendAdjustTodayFirstClickFriendEvent() { Send("TOKEN_invte_page", EventHead()); }

void GameManager::SendAdjustOpenBoxEvent() {
    Params p = EventHead();
    p.emplace_back("id", std::to_string(SaveData().totalOpenBoxTimes));
    Send("TOKEN_box", std::move(p));
}

// --- Timers ---

void GameManager::StartCardRefillTimer() {
    runner_.Stop(CardRefillTimerName);
    runner_.Start(CardRefillTimerName, CardRefillTimer());
}

void GameManager::StopCardRefillTimer() { runner_.Stop(CardRefillTimerName); }

bool GameManager::CardRefillTimerRunning() const { return runner_.IsRunning(CardRefillTimerName); }

engine::Task GameManager::CardRefillTimer() {
    // From the refill's own time: with the clock set back it counts from the latest time seen, then in
    // real seconds.
    std::int64_t counter = engine::DateTime::SecondsBetween(SaveData().lastGetCardTime, SaveManager::RefillNow());
    bool firstStep = true;
    for (;;) {
        if (!firstStep) {
            counter += 1;
            if (hooks.PanelShow(PanelType::MainPanel))
                hooks.SendMessageToPanel(PanelType::System, PanelType::MainPanel,
                                         {static_cast<int>(ConfigManager::NextBingoCardNeedSeconds - counter)});
        }
        firstStep = false;
        if (SaveData().cardNum >= ConfigManager::MaxBingoCardNum) co_return;
        while (counter >= ConfigManager::NextBingoCardNeedSeconds) {
            counter -= ConfigManager::NextBingoCardNeedSeconds;
            auto& d = SaveData();
            d.lastGetCardTime = d.lastGetCardTime.AddSeconds(ConfigManager::NextBingoCardNeedSeconds);
            ChangeCardNum(1, PanelType::MainPanel);
            if (SaveData().cardNum >= ConfigManager::MaxBingoCardNum) co_return;
        }
        // Real seconds: the countdown follows the wall clock whatever the game's time scale.
        co_await engine::WaitRealSeconds{1.0};
    }
}

void GameManager::StartRecordTime() {
    timeInStage = 0.0f;
    runner_.Stop(PlayClockName);
    runner_.Start(PlayClockName, PlayClock());
}

void GameManager::StopRecordTime() { runner_.Stop(PlayClockName); }

engine::Task GameManager::PlayClock() {
    for (;;) {
        if (!isWatchAd) timeInStage += static_cast<float>(runner_.Loop().Clock().DeltaTime());
        co_await engine::NextFrame{};
    }
}

}  // namespace Out_Module

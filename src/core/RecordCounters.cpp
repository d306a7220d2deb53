/*
 * Edits the loaded player record in place, reaching it through Record(). Counters are raised with
 * SaturatingAdd, directly or through Bump. A few methods also tell the main menu, the analytics or
 * SaveManager what changed. Some fields depend on one another: a full piggy bank switches on two
 * further counters, the lucky-spin slots use two lists with matching indexes, and wheel spins feed
 * the leaderboard score.
 */
#include "core/RecordCounters.h"

#include <algorithm>

#include "core/Counters.h"
#include "core/GameAnalytics.h"
#include "core/GameManager.h"
#include "core/RecordLimits.h"
#include "core/SaveData.h"
#include "core/SaveManager.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace Out_Module {
namespace {

// Counters stop at the ends of int instead of wrapping round.
void Bump(int& counter, int by) { counter = SaturatingAdd(counter, by); }

// The loaded record.
Out_Module::SaveData& Record() { return GameManager::SaveData(); }

}  // namespace

// Raises only the shown balance; cash_moneyBox stays as it is, so taking the same sum out of the
// bank needs its own AddPigCash call with a negative value.
void RecordCounters::AddShowedPigCash(int value) {
    auto& pig = Record();
    pig.newPlayerCash = SaturatingAdd(pig.newPlayerCash, value);
    GameManager::hooks.SendMessageToPanel(PanelType::System, PanelType::MainMenu, {2});
}

void RecordCounters::AddPigCash(int value) {
    auto& d = Record();
    const int old = d.cash_moneyBox;
    // Summed in 64 bits so a large value cannot overflow before it is compared with the capacity.
    const long long sum = static_cast<long long>(old) + value;
    d.cash_moneyBox = sum <= RecordLimits::MoneyBoxCashTargetExchangeNeedNum
                          ? static_cast<int>(sum)
                          : RecordLimits::MoneyBoxCashTargetExchangeNeedNum;
    // The lifetime total grows by what the bank accepted: at 5 below capacity, a payment of 20
    // adds 5. A withdrawal leaves it unchanged.
    if (d.cash_moneyBox > old) d.total_pigCash = SaturatingAdd(d.total_pigCash, d.cash_moneyBox - old);
    GameManager::hooks.SendMessageToPanel(PanelType::System, PanelType::MainMenu, {static_cast<int>(Reward::Cash_MoneyBox)});
}

void RecordCounters::ResetPigCashTask() {
    auto& d = Record();
    d.pig_totalAdTimes = 0;
    d.pig_totalPlayCard = 0;
}

void RecordCounters::AddTotalPlayCardNum(int value) {
    auto& d = Record();
    d.totalCardNum = SaturatingAdd(d.totalCardNum, value);
    // The pig counts run only while the bank is full; a card played earlier adds to totalCardNum
    // alone.
    if (d.cash_moneyBox >= RecordLimits::MoneyBoxCashTargetExchangeNeedNum)
        d.pig_totalPlayCard = SaturatingAdd(d.pig_totalPlayCard, value);
}

void RecordCounters::AddTotalAdTimes(int value) {
    auto& d = Record();
    d.totalAdTimes = SaturatingAdd(d.totalAdTimes, value);
    if (d.cash_moneyBox >= RecordLimits::MoneyBoxCashTargetExchangeNeedNum)
        d.pig_totalAdTimes = SaturatingAdd(d.pig_totalAdTimes, value);
}

void RecordCounters::AddTotalPlayTimes() { Bump(Record().totalPlayTimes, 1); }

void RecordCounters::AddCompleteGameTime(int time) { Bump(Record().completeGameTimes, time); }

void RecordCounters::AddTotalOpenBoxTime(int time) { Bump(Record().totalOpenBoxTimes, time); }

void RecordCounters::AddTodayGetMoreBingoCardsChance() { Bump(Record().totdayGetMoreCardsTimes, 1); }

void RecordCounters::AddGetMoreBallTimes(int value) {
    auto& d = Record();
    Bump(d.todayGetMoreBallTimes, value);
    Bump(d.totalGetMoreBallTimes, value);
}

void RecordCounters::AddGetMorekeysTimes() { Bump(Record().getMoreKeysTimes, 1); }

void RecordCounters::AddGuideStep() { Bump(Record().guideStep, 1); }

void RecordCounters::SetHasClickCashToday() { Record().hasClickCashToday = true; }

void RecordCounters::SetHasClickGiftFriendToday() {
    Record().hasClcikGiftFriendToday = true;
    GameAnalytics::TodayFirstClickFriend();
}

void RecordCounters::SetHasFirstEnterDrawPhone() { Record().isFirstEnterDrawPhone = false; }

void RecordCounters::SetHasRateus() { Record().hasRateus = true; }

void RecordCounters::UnLockCashout() { Record().hasUnlockCashout = true; }

// The islock flags hold the locked state, so unlocking clears them; hasUnlockCashout works the
// other way round.
void RecordCounters::UnLockPig() { Record().islockPig = false; }

void RecordCounters::UnLockTask() { Record().islockTask = false; }

void RecordCounters::UnLockGiveaways() { Record().islockGiveaways = false; }

void RecordCounters::UnLockInterstialAd() { Record().isLockInterstialAd = false; }

void RecordCounters::SetInstallVersion(const std::string& version) { Record().installVersion = version; }

bool RecordCounters::ClickMusicSetting() {
    auto& d = Record();
    d.music_on = !d.music_on;
    return d.music_on;
}

bool RecordCounters::ClickSoundSetting() {
    auto& d = Record();
    d.sound_on = !d.sound_on;
    return d.sound_on;
}

// An id already stored wins here, whereas SaveFriendData overwrites it with the one it is given.
void RecordCounters::ChangeUUID(const std::string& uuid) {
    auto& d = Record();
    if (d.uuid.empty()) d.uuid = uuid;
}

void RecordCounters::ChangeADID(const std::string& adid) { Record().adid = adid; }

void RecordCounters::SaveFriendData(const AllData_FriendData& friendData, const std::string& inviteCode,
                                 const std::string& uuid, const std::string& user_name) {
    auto& d = Record();
    d.friendData = friendData;
    // Set after the assignment, which would otherwise overwrite it with the received value.
    d.friendData.hasGet = true;
    SaveManager::FriendDataChanged();
    d.inviteCode = inviteCode;
    d.uuid = uuid;
    d.user_name = user_name;
}

void RecordCounters::SaveInviteReward(double totalPt, int currentReceiveTime) {
    auto& d = Record();
    d.friendData.reward_conf.invite_receive = currentReceiveTime;
    d.friendData.user_total = totalPt;
    SaveManager::FriendDataChanged();
}

void RecordCounters::SaveUserName(const std::string& newName) { Record().user_name = newName; }

void RecordCounters::ChangeABTestMode(const std::string& mode, bool force) {
    auto& d = Record();
    if (force || d.mode.empty()) d.mode = mode;
}

void RecordCounters::RefreshDiceGridData() { Record().mini_Dice_Grids = GameManager::hooks.DrawDiceBoard(); }

void RecordCounters::MoveDicePlayerPosData(int currentIndex) {
    auto& grids = Record().mini_Dice_Grids;
    // Clamped to the board's last cell; an empty board gives -1 and the loop does not run.
    const int last = std::min(currentIndex, static_cast<int>(grids.size()) - 1);
    for (int i = 0; i <= last; ++i) grids[static_cast<std::size_t>(i)] = Mini_Dice_GridType::Old;
}

void RecordCounters::UpdateOrderLast() {
    auto& d = Record();
    d.rankOrderLast = d.rankOrder;
    d.totalBingNumLast = d.totalBingoNum;
}

void RecordCounters::RefreshLuckySpinTime() { SaveManager::RefreshFragmentPeriod(Record(), engine::Clock::Current().Now()); }

void RecordCounters::ReduceBingoTimeForSpinAfterSpin() {
    auto& d = Record();
    Bump(d.bingoForLuckySpin_Times, -GameManager::hooks.SpinEnergyCost());
    Bump(d.luckySpinTimes, 1);
}

void RecordCounters::RefreshLuckySpinReawrd() {
    auto& d = Record();
    d.spinItemState.clear();
    for (Reward kind : GameManager::hooks.DrawLuckySpinSlots()) d.spinItemState.emplace_back(static_cast<int>(kind), 0);
    // True means declined, so a prize counts as declined until SaveSpinRewardClaimState records a
    // claim.
    d.spinItemAbandonState.assign(RecordLimits::LuckySpinItemCount, true);
}

void RecordCounters::SaveGetSpinRewardState(int index) {
    auto& slots = Record().spinItemState;
    if (index < 0 || index >= static_cast<int>(slots.size())) {
        engine::Log::Error("lucky spin slot {} does not exist", index);
        return;
    }
    auto& slot = slots[static_cast<std::size_t>(index)];
    // data1 holds the prize kind and data2 turns 1 once the slot is won; ticket slots keep their
    // 0.
    if (slot.data1 != static_cast<int>(Reward::PlayBingoTicket)) slot.data2 = 1;
}

void RecordCounters::SaveSpinRewardClaimState(int index, bool claim) {
    auto& d = Record();
    if (index < 0 || index >= static_cast<int>(d.spinItemState.size()) ||
        index >= static_cast<int>(d.spinItemAbandonState.size())) {
        engine::Log::Error("lucky spin slot {} does not exist", index);
        return;
    }
    // The list stores the opposite of claim: claimed gives false, declined gives true.
    if (d.spinItemState[static_cast<std::size_t>(index)].data1 != static_cast<int>(Reward::PlayBingoTicket))
        d.spinItemAbandonState[static_cast<std::size_t>(index)] = !claim;
}

// The score takes all the spins before the loop, so each pass ranks against the final total.
void RecordCounters::AddPlayWheelTime(int time) {
    auto& d = Record();
    Bump(d.playWheelTimes, time);
    Bump(d.totalBingoNum, time);
    auto& random = engine::Random::Shared();
    for (int n = 0; n < time; ++n) {
        if (d.rankOrder > 27) {
            // Far from the top, a spin gains 13 to 17 places; from 28 the lowest result is 11, so
            // this step never enters the top ten.
            d.rankOrder -= random.RangeInclusive(13, 17);
            continue;
        }
        // The rivals are drawn once, on the first spin that starts at place 27 or better, and
        // kept, so later spins overtake fixed scores.
        if (!d.rankTop10) {
            std::vector<RankItemData> rows;
            rows.reserve(10);
            for (int j = 0; j < 10; ++j) {
                const int head = random.RangeInclusive(1001, 1024);
                std::string name = GameManager::hooks.DrawRivalName();
                // Factors for row j lie between 2j+1 and 2j+2, so scores rise with j: at a total
                // of 50, row 0 gets 50 to 100 and row 9 gets 950 to 1000.
                const float factor = random.RangeFloat(2.0f * j + 1.0f, 2.0f * j + 2.0f);
                rows.emplace_back(head, std::move(name), static_cast<int>(factor * static_cast<float>(d.totalBingoNum)));
            }
            d.rankTop10 = std::move(rows);
        }
        // The loop runs on to the highest beaten row: beating rows 0 to 3 leaves place 10 - 3 = 7,
        // and row 9 gives place 1. Ties go to the player.
        for (int j = 0; j < 10 && j < static_cast<int>(d.rankTop10->size()); ++j)
            if (d.totalBingoNum >= (*d.rankTop10)[static_cast<std::size_t>(j)].bingo_num) d.rankOrder = 10 - j;
        // A player who beats no row still moves up to place 10.
        if (d.rankOrder > 10) d.rankOrder = 10;
    }
}

void RecordCounters::TriggerTask(TaskType taskType, int num) {
    // A type without an entry in taskProgress is ignored.
    for (auto& entry : Record().taskProgress) {
        if (entry.data1 == static_cast<int>(taskType)) {
            Bump(entry.data2, num);
            return;
        }
    }
}

void RecordCounters::FinishTask(int taskId, Reward reward) {
    for (auto& entry : Record().taskState) {
        if (entry.data1 == taskId) {
            entry = Data2Int(taskId, 1);
            break;
        }
    }
    // Reported even when no taskState entry matched.
    GameAnalytics::FinishTask(taskId, reward);
}

}  // namespace Out_Module

#pragma once

#include <string>

#include "core/Enums.h"

namespace Out_Module {

struct AllData_FriendData;

// The small changes panels make to the player record: counters, flags, unlocks, ids, the dice board, the
// lucky spin, the leaderboard and the tasks. They change the record only; nothing is saved here.
class RecordCounters {
public:
    // Moves cash from the piggy bank into the shown balance.
    static void AddShowedPigCash(int value);
    // Pays cash into (or takes it out of) the piggy bank, up to its capacity.
    static void AddPigCash(int value);
    // Restarts the full bank's ad and card counts.
    static void ResetPigCashTask();
    // Counts cards played.
    static void AddTotalPlayCardNum(int value);
    // Counts rewarded ads watched.
    static void AddTotalAdTimes(int value);
    // Counts a play started.
    static void AddTotalPlayTimes();
    // Counts plays finished.
    static void AddCompleteGameTime(int time);
    // Counts key boxes opened.
    static void AddTotalOpenBoxTime(int time);
    // Counts a get-more-cards offer taken today.
    static void AddTodayGetMoreBingoCardsChance();
    // Counts extra-ball offers taken, today and in total.
    static void AddGetMoreBallTimes(int value);
    // Counts a get-more-keys offer taken.
    static void AddGetMorekeysTimes();
    // Moves the tutorial on a step.
    static void AddGuideStep();
    // Notes that the cash button was pressed today.
    static void SetHasClickCashToday();
    // Notes the first friends visit of the day and reports it.
    static void SetHasClickGiftFriendToday();
    // Notes that the lucky-spin screen has been opened.
    static void SetHasFirstEnterDrawPhone();
    // Notes that the rate-us prompt was answered.
    static void SetHasRateus();
    // Unlocks the cash-out screen.
    static void UnLockCashout();
    // Unlocks the piggy bank.
    static void UnLockPig();
    // Unlocks the tasks.
    static void UnLockTask();
    // Unlocks the prize giveaways.
    static void UnLockGiveaways();
    // Lets interstitial ads show.
    static void UnLockInterstialAd();
    // Stores the app version of the first run.
    static void SetInstallVersion(const std::string& version);
    // Flips music on/off; returns the new state.
    static bool ClickMusicSetting();
    // Flips sound effects on/off; returns the new state.
    static bool ClickSoundSetting();
    // Stores the user id only when none is stored.
    static void ChangeUUID(const std::string& uuid);
    // Stores the advertising id.
    static void ChangeADID(const std::string& adid);
    // Stores the friend data received from the service, with the player's code, id and name.
    static void SaveFriendData(const AllData_FriendData& friendData, const std::string& inviteCode,
                               const std::string& uuid, const std::string& user_name);
    // Stores the friend-coin balance and the invitation rewards claimed.
    static void SaveInviteReward(double totalPt, int currentReceiveTime);
    // Stores the display name.
    static void SaveUserName(const std::string& newName);
    // Stores the A/B mode when forced or when none is stored.
    static void ChangeABTestMode(const std::string& mode, bool force);
    // Stores a newly generated dice board.
    static void RefreshDiceGridData();
    // Marks dice cells 0..currentIndex used.
    static void MoveDicePlayerPosData(int currentIndex);
    // Remembers the leaderboard position and score as last shown.
    static void UpdateOrderLast();
    // The 9-day prize-fragment reset with the current time.
    static void RefreshLuckySpinTime();
    // --- Lucky spin ---
    // Spends a lucky spin's energy and counts the spin.
    static void ReduceBingoTimeForSpinAfterSpin();
    // Draws 8 new lucky-spin slots, none won, all marked declined.
    static void RefreshLuckySpinReawrd();
    // Marks a lucky-spin slot won (bingo-card slots stay open).
    static void SaveGetSpinRewardState(int index);
    // Records whether a won slot's prize was claimed or declined.
    static void SaveSpinRewardClaimState(int index, bool claim);
    // --- Leaderboard ---
    // Counts wheel spins and moves the player's leaderboard position.
    static void AddPlayWheelTime(int time);
    // --- Tasks ---
    // Adds to today's count of a task type.
    static void TriggerTask(TaskType taskType, int num);
    // Marks a task claimed today and reports it.
    static void FinishTask(int taskId, Reward reward);
};

}  // namespace Out_Module

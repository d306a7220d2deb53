#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/CoreState.h"
#include "core/Enums.h"
#include "core/GameHooks.h"

namespace engine {
class FrameLoop;
class TaskRunner;
}  // namespace engine

namespace Out_Module {

struct AllData_FriendData;
struct SaveData;
struct StartupContext;

// The one long-lived game object and the face of the game core: start-up, lifecycle saves, the card-refill,
// play and toast timers, rewards, and every small change panels make to the player record. It hands each
// concern to a helper of its own: GameLifecycle, GameToast, GameTimers, RecordCounters, GameAnalytics, PackB.
class GameManager {
public:
    // Timer names on the manager's task runner.
    static constexpr const char* CardRefillTimerName = "CardRefill";
    static constexpr const char* PlayClockName = "StartRecordTime";
    static constexpr const char* TipTimerName = "HideTip";

    // On the main frame loop.
    GameManager();
    explicit GameManager(engine::FrameLoop& loop);
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;
    ~GameManager();

    // The one instance; set when it is created.
    static inline GameManager*& Instance = coreState().gameManagerInstance;
    // The screen is taller than the design height (not merely another height); panels move some controls down.
    static inline bool& IsBigScreen = coreState().IsBigScreen;
    // Canvas height / 1920.
    static inline float& ExpandCoe = coreState().ExpandCoe;
    // The shift used on tall screens.
    static constexpr float TopMoveDownOffset = 100.0f;
    // Not used on this platform.
    static constexpr const char* AppleId = "";
    // Pack B was asked for before loading ended; applied by OnLoadingEnd.
    static inline bool& WillSetPackB = coreState().WillSetPackB;
    // A new record was created in pack B (setting new_player_pack); its analytics event goes out when
    // loading ends, once the analytics service runs.
    static inline bool& NewPlayerPackBEventOwed = coreState().NewPlayerPackBEventOwed;
    // The loading panel has finished.
    static inline bool& isLoadingEnd = coreState().isLoadingEnd;
    // Always false on this platform.
    static inline bool& isIOS = coreState().isIOS;
    // An ad is on screen; pauses the play clock.
    static inline bool& isWatchAd = coreState().isWatchAd;
    // How the core reaches panels, localisation and the toast view.
    static inline GameHooks& hooks = coreState().hooks;

    // Seconds of the current play, ads excluded.
    float timeInStage = 0.0f;
    // The last focus state.
    bool isFocus = true;

    // --- Start-up and lifecycle ---
    // Runs the start-up sequence once, when the game object is created.
    void Start(const StartupContext& context);
    // Called by the loading panel when its bar is full.
    void OnLoadingEnd();
    // Saves when focus is lost.
    void OnApplicationFocus(bool focus);
    // Saves when paused.
    void OnApplicationPause(bool paused);
    // Saves on quit.
    void OnApplicationQuit();
    // Why the save at quit failed; empty when it worked (or has not run).
    const std::string& QuitSaveError() const;
    // How long the toast saying a save failed stays up, in seconds.
    static constexpr float SaveFailedTipSeconds = 3.0f;
    // How long the toast saying the stored record was repaired or replaced stays up, in seconds.
    static constexpr float RecordNoticeTipSeconds = 4.0f;
    // The loaded record; loads it first when nothing is loaded yet.
    static Out_Module::SaveData& SaveData();

    // --- Rewards ---
    // Credits num (may be negative) to the balance of the reward's kind. With `tellMenus` false the menus are
    // not told (the caller brings their counters up itself, as a play's flying coins do).
    static void AddReward(Reward reward, int num, bool updateTokenText, bool tellMenus = true);
    // The current balance of a kind.
    static int GetRewardValue(Reward reward);
    // Cash shown to the player: cash plus cash moved out of the piggy bank.
    static int GetShowCashValue();
    // Changes the bingo-card stock; fromBasePanel names the calling panel.
    void ChangeCardNum(int changeValue, PanelType fromBasePanel);

    // --- Counters, flags and bookkeeping (change the record only; nothing is saved here) ---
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
    // Shows the toast for hideDelayTime seconds; a second toast replaces the first.
    void ShowTip(const std::string& content, float hideDelayTime);
    // A world position in the root canvas's units.
    static std::array<float, 3> WorldToScreenPoint(const std::array<float, 3>& worldPos);

    // --- Lucky spin ---
    // Spends a lucky spin's energy and counts the spin.
    static void ReduceBingoTimeForSpinAfterSpin();
    // Draws 8 new lucky-spin slots, none won, all marked declined.
    static void RefreshLuckySpinReawrd();
    // Marks a lucky-spin slot won (bingo-card slots stay open).
    static void SaveGetSpinRewardState(int index);
    // Records whether a won slot's prize was claimed or declined.
    static void SaveSpinRewardClaimState(int index, bool claim);

    // --- Pack B ---
    // Switches the player to pack B for good (once) and reports it.
    static void SetIsPackB();
    // Flips this launch's pack and shows "A" or "B".
    void ChangePack();
    // The setting new_player_pack: true when it is "B" (as shipped in resources/Settings.json) and a new player
    // starts in pack B; "A" or unset, a new player starts in pack A.
    static bool NewPlayerPackIsB();

    // --- Leaderboard ---
    // Counts wheel spins and moves the player's leaderboard position.
    static void AddPlayWheelTime(int time);

    // --- Tasks ---
    // Adds to today's count of a task type.
    static void TriggerTask(TaskType taskType, int num);
    // Marks a task claimed today and reports it.
    static void FinishTask(int taskId, Reward reward);

    // --- Analytics ---
    // Reports the game start (once a launch).
    static void SendAdjustGameStartEvent();
    // Reports a play started with cardNum cards.
    static void SendAdjustGameClickPlayEvent(int cardNum);
    // Stops the play clock and reports the play; unlocks interstitials from the second play.
    void SendAdjustGameEndEvent(bool gameOver, int currentCardNum);
    // Reports an ad outcome.
    static void SendAdjustPlayAdEvent(bool hasAd, bool isRewardAd, const std::string& adByWay);
    // Reports the switch to pack B.
    static void SendAdjustSetPackBEvent();
    // Reports a lucky-spin prize claimed or declined.
    static void SendAdjustDrawRewardsEvent(Reward reward, bool get);
    // Reports a task completed.
    static void SendAdjustFinishTaskEvent(int task_id, Reward reward);
    // Reports a deep link received.
    static void SendAdjustFBDeepLink(const std::string& uri);
    // Reports a press of the invite button.
    static void SendAdjustClickInviteButtonEvent();
    // Reports the first friends visit of the day.
    static void SendAdjustTodayFirstClickFriendEvent();
    // Reports a key-box visit or milestone box.
    static void SendAdjustOpenBoxEvent();

    // --- Timers ---
    // (Re)starts the one card-refill timer.
    void StartCardRefillTimer();
    // Stops the card-refill timer.
    void StopCardRefillTimer();
    // True while the card-refill timer runs.
    bool CardRefillTimerRunning() const;
    // Starts the play clock from 0.
    void StartRecordTime();
    // Stops the play clock.
    void StopRecordTime();
    // True while the toast shows.
    bool TipVisible() const;
    // The toast's current text.
    const std::string& TipText() const;
    // The runner that owns the manager's timers.
    engine::TaskRunner& Runner();

private:
    friend class GameLifecycle;
    struct Parts;
    // The helpers and their task runner (GameManager.cpp); a plain owning pointer keeps <memory> out of this
    // header, which most of the game includes.
    Parts* parts_;
    static inline float& canvasScaleX_ = coreState().canvasScaleX;
    static inline float& canvasScaleY_ = coreState().canvasScaleY;
};

}  // namespace Out_Module

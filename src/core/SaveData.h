#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/AllData_FriendData.h"
#include "core/Data2Int.h"
#include "core/PendingClaim.h"
#include "core/RankItemData.h"
#include "core/Mini_Dice_GridType.h"
#include "engine/DateTime.h"
#include "engine/JsonFields.h"

namespace Out_Module {

// Everything the player owns or has done; stored whole as JSON under "bingoData".
// Fields keep their zero values here; a new record gets its starting values from SaveData::Created.
struct SaveData {
    // Marks a record made by the game; not otherwise read.
    bool isNotNull = false;
    // The player has been switched to the pack B variant, in which money symbols, gift-card and prize rewards are shown; set once by SetIsPackB, never cleared.
    bool isPackB = false;
    // The variant in force for this run; copied from isPackB when loading ends and flipped by ChangePack.
    bool isPackBThisTime = false;
    // Cash balance.
    int cash = 0;
    // Gold balance.
    int gold = 0;
    // Gift-card value.
    int amazonCard = 0;
    // Friend coins.
    int friendCoin = 0;
    // SamsungPhone fragments.
    int phoneFragment = 0;
    // Macbook fragments.
    int macFragment = 0;
    // SonyTV fragments.
    int SonyTV_Fragment = 0;
    // LV_Bag fragments.
    int LV_BagFragment = 0;
    // iPad fragments.
    int iPadFragment = 0;
    // DysonHairDryer fragments.
    int DysonHairDryerFragment = 0;
    // Switch fragments.
    int SwitchFragment = 0;
    // PhilipsCoffeeMachine fragments.
    int PhilipsCoffeeMachineFragment = 0;
    // GucciPerfume fragments.
    int GucciPerfumeFragment = 0;
    // ChanelLipstick fragments.
    int ChanelLipstickFragment = 0;
    // Cash fragments.
    int CashFragment = 0;
    // Wheel spins taken; selects forced wheel outcomes.
    int playWheelTimes = 0;
    // Per ExtraReward value 0..2: the first-time explanation of that extra reward has been shown.
    std::vector<bool> hasFirstGetExtraReward;
    // Sound effects on.
    bool sound_on = false;
    // Music on.
    bool music_on = false;
    // Called numbers on the cards are daubed by themselves (off for a new player; absent in older records).
    bool autoDaub = false;
    // Bingo cards in stock (OriginBingoCardNum).
    int cardNum = 0;
    // Reference time of the card refill.
    engine::DateTime lastGetCardTime;
    // Cards played in total.
    int totalCardNum = 0;
    // Wheel spins earned in total; the leaderboard score.
    int totalBingoNum = 0;
    // Time of the last load; drives the daily rollover.
    engine::DateTime lastLoginTime;
    // (task type, count so far today) per task type.
    std::vector<Data2Int> taskProgress;
    // (task id, 1 when claimed today else 0) per task id.
    std::vector<Data2Int> taskState;
    // The 8 lucky-spin slots: (reward kind, 1 when won else 0).
    std::vector<Data2Int> spinItemState;
    // Per lucky-spin slot: the prize was won but declined.
    std::vector<bool> spinItemAbandonState;
    // Lucky-spin energy.
    int bingoForLuckySpin_Times = 0;
    // Lucky spins taken.
    int luckySpinTimes = 0;
    // User id issued by the game's web service.
    std::string uuid;
    // Advertising id.
    std::string adid;
    // The player's invitation code.
    std::string inviteCode;
    // Display name; null until one is given.
    std::optional<std::string> user_name;
    // The last friend data from the web service; always present (zero values until it arrives) so readers
    // never meet a missing record.
    AllData_FriendData friendData;
    // Get-more-cards offers taken today.
    int totdayGetMoreCardsTimes = 0;
    // The new-player cash gift has been taken.
    bool hasGetNewPlayerReward = false;
    // Cash moved from the piggy bank into the shown balance; counted in the shown cash.
    int newPlayerCash = 0;
    // Tutorial progress.
    int guideStep = 0;
    // Extra-ball offers taken today.
    int todayGetMoreBallTimes = 0;
    // Extra-ball offers taken in total; selects forced extra-ball counts.
    int totalGetMoreBallTimes = 0;
    // Key boxes opened in total.
    int totalOpenBoxTimes = 0;
    // Keys held, 0 to 3.
    int key = 0;
    // Rewarded ads watched in total.
    int totalAdTimes = 0;
    // Number of distinct days on which the game was opened.
    int activeDay = 0;
    // The cash-out screen has been unlocked.
    bool hasUnlockCashout = false;
    // Cash in the piggy bank, 0 to 2000.
    int cash_moneyBox = 0;
    // Cash ever paid into the piggy bank.
    int total_pigCash = 0;
    // Ads watched while the piggy bank is full.
    int pig_totalAdTimes = 0;
    // Cards played while the piggy bank is full.
    int pig_totalPlayCard = 0;
    // The cash button was pressed today.
    bool hasClickCashToday = false;
    // The friend-gift button was pressed today.
    bool hasClcikGiftFriendToday = false;
    // Piggy bank locked (always cleared on load).
    bool islockPig = false;
    // Tasks locked (always cleared on load).
    bool islockTask = false;
    // Plays finished.
    int completeGameTimes = 0;
    // Prize giveaways locked (always cleared on load).
    bool islockGiveaways = false;
    // The lucky-spin screen has not been opened yet.
    bool isFirstEnterDrawPhone = false;
    // Get-more-keys offers taken.
    int getMoreKeysTimes = 0;
    // Plays started.
    int totalPlayTimes = 0;
    // The rate-us prompt has been answered.
    bool hasRateus = false;
    // The player's leaderboard position.
    int rankOrder = 0;
    // The ten generated leaderboard rows; null until first generated.
    std::optional<std::vector<RankItemData>> rankTop10;
    // Position shown the last time the leaderboard was shown.
    int rankOrderLast = 0;
    // Score at that time.
    int totalBingNumLast = 0;
    // Start of the current 9-day prize-fragment period.
    engine::DateTime lastRefreshFragmentTime;
    // Interstitial ads are withheld until unlocked.
    bool isLockInterstialAd = false;
    // The dice board's 23 cells.
    std::vector<Mini_Dice_GridType> mini_Dice_Grids;
    // Dice throws left today (Mini_Dice_Energy_EveryDay).
    int mini_Dice_Energy = 0;
    // The one-time dice-energy grant has been applied.
    bool hasSignInAt30 = false;
    // A/B test mode; "A" is stored when loading ends if empty.
    std::string mode;
    // App version at first run.
    std::string installVersion;
    // Today's free lucky spin has been used.
    bool todayHasSpinFreeLucky = false;
    // First run time.
    engine::DateTime installTime;
    // The latest local time the game has seen, at a load or a save. Cards refill only for time beyond it,
    // so a clock moved back and forward again gives nothing twice. Missing in older records (the last load
    // time stands in).
    engine::DateTime latestTimeSeen;
    // When the prize fragments were last cleared by the end of their period, and the eleven counters
    // (fields phoneFragment to CashFragment, in order) as they were; a clearing made by a clock found to be
    // wrong at a later launch is undone from these.
    engine::DateTime fragmentsClearedAt;
    std::vector<int> fragmentsCleared;
    // Prizes on a claim panel whose price is paid but which are not credited yet, oldest first; offered
    // again at launch. Missing in records of earlier versions (none pending).
    std::vector<PendingClaim> pendingClaims;

    // A new player's record; every date is `now`.
    static SaveData Created(engine::DateTime now);

    // Field by field (the autosave's check whether anything changed since the last write).
    bool operator==(const SaveData&) const = default;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(isNotNull);
        VX_JSON_FIELD(isPackB);
        VX_JSON_FIELD(isPackBThisTime);
        VX_JSON_FIELD(cash);
        VX_JSON_FIELD(gold);
        VX_JSON_FIELD(amazonCard);
        VX_JSON_FIELD(friendCoin);
        VX_JSON_FIELD(phoneFragment);
        VX_JSON_FIELD(macFragment);
        VX_JSON_FIELD(SonyTV_Fragment);
        VX_JSON_FIELD(LV_BagFragment);
        VX_JSON_FIELD(iPadFragment);
        VX_JSON_FIELD(DysonHairDryerFragment);
        VX_JSON_FIELD(SwitchFragment);
        VX_JSON_FIELD(PhilipsCoffeeMachineFragment);
        VX_JSON_FIELD(GucciPerfumeFragment);
        VX_JSON_FIELD(ChanelLipstickFragment);
        VX_JSON_FIELD(CashFragment);
        VX_JSON_FIELD(playWheelTimes);
        VX_JSON_FIELD(hasFirstGetExtraReward);
        VX_JSON_FIELD(sound_on);
        VX_JSON_FIELD(music_on);
        VX_JSON_FIELD(cardNum);
        VX_JSON_FIELD(lastGetCardTime);
        VX_JSON_FIELD(totalCardNum);
        VX_JSON_FIELD(totalBingoNum);
        VX_JSON_FIELD(lastLoginTime);
        VX_JSON_FIELD(taskProgress);
        VX_JSON_FIELD(taskState);
        VX_JSON_FIELD(spinItemState);
        VX_JSON_FIELD(spinItemAbandonState);
        VX_JSON_FIELD(bingoForLuckySpin_Times);
        VX_JSON_FIELD(luckySpinTimes);
        VX_JSON_FIELD(uuid);
        VX_JSON_FIELD(adid);
        VX_JSON_FIELD(inviteCode);
        VX_JSON_FIELD(user_name);
        VX_JSON_FIELD(friendData);
        VX_JSON_FIELD(totdayGetMoreCardsTimes);
        VX_JSON_FIELD(hasGetNewPlayerReward);
        VX_JSON_FIELD(newPlayerCash);
        VX_JSON_FIELD(guideStep);
        VX_JSON_FIELD(todayGetMoreBallTimes);
        VX_JSON_FIELD(totalGetMoreBallTimes);
        VX_JSON_FIELD(totalOpenBoxTimes);
        VX_JSON_FIELD(key);
        VX_JSON_FIELD(totalAdTimes);
        VX_JSON_FIELD(activeDay);
        VX_JSON_FIELD(hasUnlockCashout);
        VX_JSON_FIELD(cash_moneyBox);
        VX_JSON_FIELD(total_pigCash);
        VX_JSON_FIELD(pig_totalAdTimes);
        VX_JSON_FIELD(pig_totalPlayCard);
        VX_JSON_FIELD(hasClickCashToday);
        VX_JSON_FIELD(hasClcikGiftFriendToday);
        VX_JSON_FIELD(islockPig);
        VX_JSON_FIELD(islockTask);
        VX_JSON_FIELD(completeGameTimes);
        VX_JSON_FIELD(islockGiveaways);
        VX_JSON_FIELD(isFirstEnterDrawPhone);
        VX_JSON_FIELD(getMoreKeysTimes);
        VX_JSON_FIELD(totalPlayTimes);
        VX_JSON_FIELD(hasRateus);
        VX_JSON_FIELD(rankOrder);
        VX_JSON_FIELD(rankTop10);
        VX_JSON_FIELD(rankOrderLast);
        VX_JSON_FIELD(totalBingNumLast);
        VX_JSON_FIELD(lastRefreshFragmentTime);
        VX_JSON_FIELD(isLockInterstialAd);
        VX_JSON_FIELD(mini_Dice_Grids);
        VX_JSON_FIELD(mini_Dice_Energy);
        VX_JSON_FIELD(hasSignInAt30);
        VX_JSON_FIELD(mode);
        VX_JSON_FIELD(installVersion);
        VX_JSON_FIELD(todayHasSpinFreeLucky);
        VX_JSON_FIELD(installTime);
        VX_JSON_FIELD(latestTimeSeen);
        VX_JSON_FIELD(fragmentsClearedAt);
        VX_JSON_FIELD(fragmentsCleared);
        VX_JSON_FIELD(pendingClaims);
        VX_JSON_FIELD(autoDaub);
    }
};

}  // namespace Out_Module

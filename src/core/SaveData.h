#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/AllData_FriendData.h"
#include "core/Data2Int.h"
#include "core/RankItemData.h"
#include "dice/Mini_Dice_GridType.h"
#include "engine/DateTime.h"
#include "engine/JsonMapper.h"

namespace Out_Module {

// Everything the player owns or has done; stored whole as JSON under "bingoData".
// Fields keep their zero values here; a new record gets its starting values from SaveData::Created.
struct SaveData {
    bool isNotNull = false;
    bool isPackB = false;
    bool isPackBThisTime = false;
    int cash = 0;
    int gold = 0;
    int amazonCard = 0;
    int friendCoin = 0;
    int phoneFragment = 0;
    int macFragment = 0;
    int SonyTV_Fragment = 0;
    int LV_BagFragment = 0;
    int iPadFragment = 0;
    int DysonHairDryerFragment = 0;
    int SwitchFragment = 0;
    int PhilipsCoffeeMachineFragment = 0;
    int GucciPerfumeFragment = 0;
    int ChanelLipstickFragment = 0;
    int CashFragment = 0;
    int playWheelTimes = 0;
    std::vector<bool> hasFirstGetExtraReward;
    bool sound_on = false;
    bool music_on = false;
    int cardNum = 0;
    engine::DateTime lastGetCardTime;
    int totalCardNum = 0;
    int totalBingoNum = 0;
    engine::DateTime lastLoginTime;
    std::vector<Data2Int> taskProgress;
    std::vector<Data2Int> taskState;
    std::vector<Data2Int> spinItemState;
    std::vector<bool> spinItemAbandonState;
    int bingoForLuckySpin_Times = 0;
    int luckySpinTimes = 0;
    std::string uuid;
    std::string adid;
    std::string inviteCode;
    std::optional<std::string> user_name;
    // Always present (zero values until the service sends data) so readers never meet a missing record.
    AllData_FriendData friendData;
    int totdayGetMoreCardsTimes = 0;
    bool hasGetNewPlayerReward = false;
    int newPlayerCash = 0;
    int guideStep = 0;
    int todayGetMoreBallTimes = 0;
    int totalGetMoreBallTimes = 0;
    int totalOpenBoxTimes = 0;
    int key = 0;
    int totalAdTimes = 0;
    int activeDay = 0;
    bool hasUnlockCashout = false;
    int cash_moneyBox = 0;
    int total_pigCash = 0;
    int pig_totalAdTimes = 0;
    int pig_totalPlayCard = 0;
    bool hasClickCashToday = false;
    bool hasClcikGiftFriendToday = false;
    bool islockPig = false;
    bool islockTask = false;
    int completeGameTimes = 0;
    bool islockGiveaways = false;
    bool isFirstEnterDrawPhone = false;
    int getMoreKeysTimes = 0;
    int totalPlayTimes = 0;
    bool hasRateus = false;
    int rankOrder = 0;
    std::optional<std::vector<RankItemData>> rankTop10;
    int rankOrderLast = 0;
    int totalBingNumLast = 0;
    engine::DateTime lastRefreshFragmentTime;
    bool isLockInterstialAd = false;
    std::vector<Mini_Dice_GridType> mini_Dice_Grids;
    int mini_Dice_Energy = 0;
    bool hasSignInAt30 = false;
    std::string mode;
    std::string installVersion;
    bool todayHasSpinFreeLucky = false;
    engine::DateTime installTime;

    // A new player's record; every date is `now`.
    static SaveData Created(engine::DateTime now);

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
    }
};

}  // namespace Out_Module

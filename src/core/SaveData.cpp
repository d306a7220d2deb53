/*
 * Builds the starting record for a first launch or an unreadable save, and supplies the defaults
 * for damaged fields.
 */
#include "core/SaveData.h"

namespace Out_Module {

SaveData SaveData::Created(engine::DateTime now) {
    SaveData d;
    d.isNotNull = true;
    d.isPackB = false;
    d.hasFirstGetExtraReward.assign(3, false);
    d.sound_on = true;
    d.music_on = true;
    // The stock starts full at MaxBingoCardNum, so Init credits no refill.
    d.cardNum = 6;
    d.lastGetCardTime = now;
    d.lastLoginTime = now;
    d.bingoForLuckySpin_Times = 100;
    d.isFirstEnterDrawPhone = true;
    d.getMoreKeysTimes = -2;
    d.rankOrder = 100000;
    d.rankOrderLast = 100000;
    d.lastRefreshFragmentTime = now;
    d.isLockInterstialAd = true;
    // Init sets the same 20 again while hasSignInAt30 is false.
    d.mini_Dice_Energy = 20;
    d.installTime = now;
    d.latestTimeSeen = now;
    return d;
}

}  // namespace Out_Module

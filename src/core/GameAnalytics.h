#pragma once

#include <string>

#include "core/Enums.h"

namespace Out_Module {

// Builds the game's analytics events from the record (each opens with the install version and the A/B
// mode) and sends them through the host's sendEvent hook, which hands them to the attribution SDK.
class GameAnalytics {
public:
    // The game start (once a launch).
    static void GameStart();
    // A play started with cardNum cards.
    static void ClickPlay(int cardNum);
    // A play ended after `seconds` of play (ads excluded).
    static void GameEnd(bool gameOver, int currentCardNum, float seconds);
    // An ad outcome.
    static void PlayAd(bool hasAd, bool isRewardAd, const std::string& adByWay);
    // The switch to pack B.
    static void SetPackB();
    // A lucky-spin prize claimed or declined.
    static void DrawRewards(Reward reward, bool get);
    // A task completed.
    static void FinishTask(int task_id, Reward reward);
    // A deep link received.
    static void DeepLink(const std::string& uri);
    // A press of the invite button.
    static void ClickInviteButton();
    // The first friends visit of the day.
    static void TodayFirstClickFriend();
    // A key-box visit or milestone box.
    static void OpenBox();
};

}  // namespace Out_Module

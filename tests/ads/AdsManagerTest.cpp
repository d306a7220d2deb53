/*
 * Plays ad requests through the manager frame by frame and checks what is paid, what is on screen
 * and which events are logged. A test sets fill or display behaviour on the desktop SDK, calls
 * StartLoaded, requests an ad and moves time with Run; its callbacks bump local counters, so a
 * payment too early or too many shows up. Settings that must affect the first loads have to come
 * before StartLoaded. The static GameManager::isWatchAd tells the tests whether the game believes
 * an ad is up.
 */
#include "ads/AdsTestSupport.h"

#include "ads/ShowRewardedAds.h"

using adstest::AdsFixture;
using engine::AdFill;
using engine::AdKind;
using Out_Module::AdsManager;
using Out_Module::GameManager;
using Strings = std::vector<std::string>;

namespace {
// Expected texts come from the same lookup the game uses, so the tests hold when the wording
// changes. The fixture forces English.
const std::string& Text(Out_Module::LanguageAreaEnum key) {
    return Out_Module::LanguageManager::GetMultiLanguageByArea(key);
}
}  // namespace

TEST_F(AdsFixture, RewardedVideoPaysOnceOnlyWhenWatchedToTheEndAndClosed) {
    StartLoaded();
    game->StartRecordTime();
    int paid = 0;

    // Closed before the reward: nothing.
    EXPECT_TRUE(ads->ShowRewardVideo([&] { ++paid; }, 1, "转盘,获得奖励:金币"));
    EXPECT_TRUE(GameManager::isWatchAd);
    // Two of the video's five seconds, so the close comes before the reward is earned.
    Run(2.0);
    ASSERT_TRUE(sdk->inner.Close());
    Run(0.1);
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(GameManager::isWatchAd);
    EXPECT_EQ(GameManager::SaveData().totalAdTimes, 0);

    // Watched: paid once, on the close, not when the reward arrives.
    Run(1.0);
    EXPECT_TRUE(ads->ShowRewardVideo([&] { ++paid; }, 2, "转盘,获得奖励:金币"));
    // Past the 5 s length. The video still stays up, because the fixture leaves closing to the
    // player.
    Run(5.5);
    EXPECT_EQ(paid, 0) << "the reward is paid when the player closes the video";
    EXPECT_TRUE(GameManager::isWatchAd);
    ASSERT_TRUE(sdk->inner.Close());
    Run(2.0);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(GameManager::isWatchAd);
    EXPECT_EQ(GameManager::SaveData().totalAdTimes, 1);
    // Closing the first video early logged neither token. The last digit is 1 for a rewarded
    // request and 0 for an interstitial.
    EXPECT_EQ(AdEventSummary(), Strings{"TOKEN_ad 转盘,获得奖励:金币 1"});
    EXPECT_TRUE(sdk->inner.IsReady(AdKind::Rewarded, "rv")) << "the next video is loaded after a close";
    // The ad-free runs add up to 0.1 + 1.0 + 2.0 = 3.1 s, inside the tolerance. Counting the 7.5 s
    // under the two videos would miss it by far.
    EXPECT_NEAR(game->timeInStage, 3.0, 0.2) << "the play clock counts only the time without an ad on screen";
}

TEST_F(AdsFixture, WithoutAVideoTheManagerWaitsThreeSecondsThenTheInterstitialStandsInAndPaysFirst) {
    sdk->inner.SetFill(AdKind::Rewarded, AdFill::Never);
    StartLoaded();
    Run(31.0);  // past the interstitial gap, which must not matter for a stand-in
    int paid = 0;
    bool adOnScreenWhenPaid = true;
    EXPECT_FALSE(ads->ShowRewardVideo(
        [&] {
            ++paid;
            adOnScreenWhenPaid = sdk->inner.IsShowing();
        },
        1, "转动luckyspin"));
    EXPECT_TRUE(ads->IsWaiting());
    Run(0.1);
    EXPECT_TRUE(notice.ActiveSelf());
    EXPECT_EQ(noticeText->GetText(), Text(Out_Module::LanguageAreaEnum::Tip_Loading));
    // Now 1.1 s into the wait, when the notice has gained its first dot. The 2.0 s below bring it
    // to 3.1 s, just past the three-second limit.
    Run(1.0);
    EXPECT_EQ(noticeText->GetText(), Text(Out_Module::LanguageAreaEnum::Tip_Loading) + ".");
    EXPECT_EQ(paid, 0);
    Run(2.0);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(adOnScreenWhenPaid) << "the reward is paid before the interstitial shows";
    EXPECT_FALSE(notice.ActiveSelf());
    EXPECT_TRUE(GameManager::isWatchAd);
    EXPECT_TRUE(ads->isRV2IV);
    const float gapStart = ads->interstialLasttime;
    WatchAndClose(3.5);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(GameManager::isWatchAd);
    EXPECT_EQ(ads->interstialLasttime, gapStart) << "a stand-in does not restart the interstitial gap";
    const Strings events = AdEventSummary();
    ASSERT_FALSE(events.empty());
    // Just the last event is compared, as the failed video loads may have logged events before it.
    EXPECT_EQ(events.back(), "TOKEN_ad 补RV 0");
}

TEST_F(AdsFixture, WithNoAdAtAllTheTipAndGiveUpComeOnlyFromTheSecondPress) {
    // Loads that never finish: no ad, and no load failure reports mixed in.
    sdk->inner.SetLoadSeconds(1000);
    StartLoaded();
    int gaveUp = 0, paid = 0;
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        // The press number is passed as the second argument and decides the outcome: press 1 ends
        // the wait silently, press 2 runs the give-up callback and shows the tip.
        ads->ShowRewardVideo([&] { ++paid; }, press, "获得更多钥匙", [&] { ++gaveUp; });
        Run(3.2);
        EXPECT_FALSE(ads->IsWaiting());
        EXPECT_FALSE(notice.ActiveSelf());
        EXPECT_EQ(gaveUp, press - 1);
        EXPECT_EQ(game->TipVisible(), press == 2);
        Run(2.1);
        EXPECT_FALSE(game->TipVisible()) << "the tip stays for two seconds";
    }
    EXPECT_EQ(game->TipText(), Text(Out_Module::LanguageAreaEnum::Tip_NoAd));
    EXPECT_EQ(paid, 0);
    // rfind with position 0 can match only at the start, so this is a prefix test. Both presses
    // must be counted, although only the second ran the callback.
    Strings noads;
    for (const auto& e : AdEventSummary())
        if (e.rfind("TOKEN_noads 获得更多钥匙 1", 0) == 0) noads.push_back(e);
    EXPECT_EQ(noads.size(), 2u) << "each give-up is reported";
}

TEST_F(AdsFixture, AVideoThatLoadsDuringTheWaitIsShownAndANewRequestReplacesTheWait) {
    sdk->inner.SetFill(AdKind::Rewarded, AdFill::EveryOther);
    StartLoaded();
    int first = 0, second = 0;
    // Use up the filled video; the next load fails and retries after 2 s.
    ads->ShowRewardVideo([] {}, 1, "a");
    WatchAndClose(5.5);
    ASSERT_FALSE(ads->Rewarded().IsReady());
    ads->ShowRewardVideo([&] { ++first; }, 1, "first");
    // Times from the close, at 0.5 s a load: the reload fails at about 0.5 s, is retried 2 s later
    // and fills at about 3.0 s. The second request comes at 0.6 s and waits until about 3.6 s, so
    // the video arrives in time.
    Run(0.5);
    ads->ShowRewardVideo([&] { ++second; }, 2, "second");
    Run(3.1);
    ASSERT_TRUE(sdk->inner.IsShowing()) << "the retried load arrived within the wait";
    EXPECT_FALSE(ads->IsWaiting());
    EXPECT_FALSE(notice.ActiveSelf());
    WatchAndClose(5.5);
    EXPECT_EQ(first, 0) << "only the latest request's callback is kept";
    EXPECT_EQ(second, 1);
}

TEST_F(AdsFixture, FailedDisplaysPayNothingAndReleaseThePlayClock) {
    StartLoaded();
    // With the second in StartLoaded this makes 31 s, past the interstitial's 30 s start-up gap.
    Run(30.0);
    sdk->inner.SetDisplay(AdKind::Rewarded, engine::AdDisplay::Fails);
    sdk->inner.SetDisplay(AdKind::Interstitial, engine::AdDisplay::Fails);
    int paid = 0, popped = 0;
    // The request still returns true, since the display failure is seen only once frames run.
    EXPECT_TRUE(ads->ShowRewardVideo([&] { ++paid; }, 1, "再次转动转盘"));
    Run(1.0);
    EXPECT_FALSE(GameManager::isWatchAd);
    EXPECT_EQ(paid, 0);
    ads->ShowInterstialAd([&] { ++popped; }, "存钱");
    // The interstitial's callback has run by the time the call returns, so a failing display
    // cannot hold the game up.
    EXPECT_EQ(popped, 1);
    EXPECT_TRUE(GameManager::isWatchAd);
    Run(1.0);
    EXPECT_FALSE(GameManager::isWatchAd);
    EXPECT_EQ(AdEventSummary(), (Strings{"TOKEN_noads 再次转动转盘 1", "TOKEN_noads 存钱 0"}));
    EXPECT_TRUE(ads->Rewarded().IsReady() && ads->Interstitial().IsReady()) << "both load again";
}

TEST_F(AdsFixture, InterstitialsRunTheirCallbackAlwaysButShowOnlyPastTheLockAndTheGap) {
    StartLoaded();
    int calls = 0;
    // Returns whether the request put an ad on screen, as the flag is already set when the call
    // returns.
    const auto request = [&] {
        ads->ShowInterstialAd([&] { ++calls; }, "放弃多倍奖励Gold");
        return GameManager::isWatchAd;
    };
    EXPECT_FALSE(request()) << "no interstitial in the first 30 s after start-up";
    Run(29.0);
    EXPECT_TRUE(request());
    WatchAndClose(3.5);
    Run(10.0);
    EXPECT_FALSE(request()) << "10 s after the last one";
    Run(20.0);
    EXPECT_TRUE(request());
    WatchAndClose(3.5);

    GameManager::SaveData().isLockInterstialAd = true;
    Run(60.0);
    EXPECT_FALSE(request()) << "a new player sees no interstitial";
    // Five requests so far: at start-up, after 29 s, 10 s after a close, 20 s later, and under the
    // lock. Two of them showed an ad, hence two events.
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(AdEventSummary(), (Strings{"TOKEN_ad 放弃多倍奖励Gold 0", "TOKEN_ad 放弃多倍奖励Gold 0"}));

    // Not loaded: the callback still runs and the miss is reported.
    GameManager::SaveData().isLockInterstialAd = false;
    // The interstitial already loaded is not affected: the next request still shows it, and the
    // reload after its close is the one that finds nothing.
    sdk->inner.SetFill(AdKind::Interstitial, AdFill::Never);
    request();
    WatchAndClose(3.5);
    Run(35.0);
    EXPECT_FALSE(request());
    EXPECT_EQ(AdEventSummary().back(), "TOKEN_noads 放弃多倍奖励Gold 0");
    EXPECT_EQ(calls, 7);
}

TEST_F(AdsFixture, FailedLoadsAreRetriedWithDoublingWaitsUntilOneSucceeds) {
    sdk->inner.SetLoadSeconds(0);
    sdk->inner.SetFill(AdKind::Rewarded, AdFill::Never);
    StartLoaded();
    Run(31.0);
    // Loads fall at about 0, 2, 6, 14 and 30 s of the 32 s run so far; the sixth would come at
    // about 62 s.
    ASSERT_EQ(sdk->rewardedLoads.size(), 5u);
    std::vector<double> waits;
    for (std::size_t i = 1; i < sdk->rewardedLoads.size(); ++i)
        waits.push_back(sdk->rewardedLoads[i] - sdk->rewardedLoads[i - 1]);
    const std::vector<double> expected{2, 4, 8, 16};
    ASSERT_EQ(waits.size(), expected.size());
    // Loads start on frame boundaries, so each wait may be off by a few frames of 0.05 s.
    for (std::size_t i = 0; i < waits.size(); ++i) EXPECT_NEAR(waits[i], expected[i], 3 * kFrame) << i;
    EXPECT_EQ(ads->Rewarded().retryAttempt, 5);

    sdk->inner.SetFill(AdKind::Rewarded, AdFill::Always);
    // Reaches 65 s, past the sixth load at about 62 s.
    Run(33.0);
    EXPECT_TRUE(ads->Rewarded().IsReady());
    EXPECT_EQ(ads->Rewarded().retryAttempt, 0) << "a load resets the count";

    // The delay is two to the power of the attempt, held at 64 s from the sixth on: 5 gives 32,
    // while 6 and 9 both give 64.
    for (const auto& [attempt, seconds] : std::vector<std::pair<int, double>>{{1, 2}, {5, 32}, {6, 64}, {9, 64}})
        EXPECT_EQ(Out_Module::ShowRewardedAds::RetryDelaySeconds(attempt), seconds) << attempt;
}

TEST_F(AdsFixture, ASecondAdWhileOneIsOnScreenIsRefusedWithoutTouchingTheFirst) {
    StartLoaded();
    Run(30.0);
    int first = 0, second = 0, popped = 0;
    ASSERT_TRUE(ads->ShowRewardVideo([&] { ++first; }, 1, "first"));
    EXPECT_FALSE(ads->ShowRewardVideo([&] { ++second; }, 1, "second"));
    ads->ShowInterstialAd([&] { ++popped; }, "pop");
    // Even a refused interstitial runs its callback, whereas the refused video pays nothing.
    EXPECT_EQ(popped, 1);
    Run(1.0);
    EXPECT_TRUE(GameManager::isWatchAd) << "the refused requests must not mark the first ad closed";
    WatchAndClose(5.0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(AdEventSummary().front(), "TOKEN_ad first 1");
}

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Settings.h"
#include "engine/ads/DesktopAdSdk.h"

using namespace engine;

namespace {

constexpr double kFrame = 0.1;

class DesktopAdSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Some tests call SetUp again for each table row, and replacing the SDK here gives them
        // one with no initialisation, loaded ads or pending failures. The loop and the event list
        // are kept, so those tests clear the list themselves.
        sdk = std::make_unique<DesktopAdSdk>(loop);
        sdk->SetLoadSeconds(0.5);
        sdk->SetShowSeconds(2.0);
        for (AdKind kind : {AdKind::Rewarded, AdKind::Interstitial}) sdk->SetCallbacks(kind, Recorder());
    }

    // Writes every event into `events` as "name:unit" or "name:code".
    AdCallbacks Recorder() {
        AdCallbacks c;
        c.onLoaded = [this](const std::string& unit) { events.push_back("loaded:" + unit); };
        c.onLoadFailed = [this](const std::string&, const AdError& e) {
            events.push_back("load-failed:" + std::to_string(e.code));
            // The whole error is kept because the event string carries just the code, and some
            // tests also require a message.
            lastError = e;
        };
        c.onDisplayFailed = [this](const std::string&, const AdError& e) {
            events.push_back("display-failed:" + std::to_string(e.code));
            lastError = e;
        };
        c.onDisplayed = [this](const std::string& unit) { events.push_back("displayed:" + unit); };
        c.onHidden = [this](const std::string& unit) { events.push_back("hidden:" + unit); };
        c.onRewardReceived = [this](const std::string& unit, const AdReward& r) {
            EXPECT_GT(r.amount, 0);
            events.push_back("reward:" + unit);
        };
        return c;
    }

    // One frame is enough for the initialised callback to arrive. The list is then cleared so that
    // tests see just the events of their own requests.
    void Initialize(std::string key = "sdk-key") {
        sdk->Initialize(std::move(key), [this] { events.push_back("initialized"); });
        loop.Advance(kFrame);
        events.clear();
    }

    // Adding 0.5 before the cast rounds to the nearest frame. In binary 0.3 / 0.1 comes out just
    // below 3, and a plain cast would run 2 frames where 3 are meant.
    void Seconds(double seconds) { loop.AdvanceFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

    void LoadReady(AdKind kind, const std::string& unit) {
        sdk->Load(kind, unit);
        // A full second is twice the load time set in SetUp, which leaves room for the frame or so
        // that delivery takes.
        Seconds(1.0);
        // A failed ASSERT here leaves just this helper; the calling test carries on and will
        // report further failures.
        ASSERT_TRUE(sdk->IsReady(kind, unit));
        events.clear();
    }

    // Declared before the SDK so that it is destroyed after it, as the SDK works on this loop for
    // its whole life.
    FrameLoop loop;
    std::unique_ptr<DesktopAdSdk> sdk;
    std::vector<std::string> events;
    AdError lastError;
};

using Events = std::vector<std::string>;

}  // namespace

TEST_F(DesktopAdSdkTest, InitialisedAndLoadedArriveOnLaterFramesAndReadinessFollowsTheLoad) {
    sdk->Initialize("sdk-key", [this] { events.push_back("initialized"); });
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(sdk->IsInitialized());
    loop.Advance(kFrame);
    EXPECT_EQ(events, Events{"initialized"});
    EXPECT_TRUE(sdk->IsInitialized());
    events.clear();

    sdk->Load(AdKind::Rewarded, "r1");
    EXPECT_TRUE(events.empty()) << "nothing may be delivered from inside Load";
    // After 0.3 s the 0.5 s load is still running; the further 0.5 s below brings the total to 0.8
    // s, well past its end.
    Seconds(0.3);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(sdk->IsReady(AdKind::Rewarded, "r1"));
    Seconds(0.5);
    EXPECT_EQ(events, Events{"loaded:r1"});
    EXPECT_TRUE(sdk->IsReady(AdKind::Rewarded, "r1"));
    EXPECT_FALSE(sdk->IsReady(AdKind::Interstitial, "r1")) << "readiness is per kind";
    EXPECT_FALSE(sdk->IsReady(AdKind::Rewarded, "other"));

    sdk->Load(AdKind::Rewarded, "r1");
    Seconds(1.0);
    EXPECT_EQ(events, Events{"loaded:r1"}) << "a loaded ad is not loaded again";
}

TEST_F(DesktopAdSdkTest, ShownAdCoversTheGameForItsDurationThenReportsRewardAndHidden) {
    struct Case {
        AdKind kind;
        Events afterClose;
    };
    const Case cases[] = {
        {AdKind::Rewarded, {"displayed:u", "reward:u", "hidden:u"}},
        {AdKind::Interstitial, {"displayed:u", "hidden:u"}},
    };
    Initialize();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(AdKindName(c.kind)));
        LoadReady(c.kind, "u");
        sdk->Show(c.kind, "u", "somewhere");
        EXPECT_TRUE(events.empty()) << "nothing may be delivered from inside Show";
        // The ad counts as showing from the call itself, before the displayed event has been
        // delivered, so the game can treat the screen as covered at once.
        EXPECT_TRUE(sdk->IsShowing());
        EXPECT_FALSE(sdk->IsReady(c.kind, "u")) << "a shown ad is used up";
        // 1.8 s lies within the show time of 2.0 s, and the next 0.4 s makes 2.2 s. The two checks
        // therefore sit on either side of the moment the ad closes.
        Seconds(1.8);
        EXPECT_EQ(events, Events{"displayed:u"});
        EXPECT_TRUE(sdk->IsShowing());
        Seconds(0.4);
        EXPECT_EQ(events, c.afterClose);
        EXPECT_FALSE(sdk->IsShowing());
        events.clear();
    }
}

TEST_F(DesktopAdSdkTest, LoadFailuresAreReportedOnALaterFrameWithAReason) {
    struct Case {
        const char* name;
        bool initialize;
        std::string key;
        std::string unit;
        bool failNext;
        int code;
    };
    // The unit matters as well as the key: an empty one is reported as a configuration error even
    // though the SDK is initialised. The first row skips initialisation, so its valid key is not
    // used at all.
    const Case cases[] = {
        {"not initialised", false, "sdk-key", "u", false, AdError::kNotInitialized},
        {"empty key", true, "", "u", false, AdError::kInvalidConfiguration},
        {"empty unit", true, "sdk-key", "", false, AdError::kInvalidConfiguration},
        {"test failure", true, "sdk-key", "u", true, AdError::kNoFill},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Called by hand to get a new SDK per row; otherwise the first row, which needs an
        // uninitialised one, would be the only one with a known start.
        SetUp();
        events.clear();
        if (c.initialize) Initialize(c.key);
        if (c.failNext) sdk->FailNextLoad(AdKind::Interstitial);
        sdk->Load(AdKind::Interstitial, c.unit);
        EXPECT_TRUE(events.empty());
        Seconds(1.0);
        EXPECT_EQ(events, Events{"load-failed:" + std::to_string(c.code)});
        EXPECT_FALSE(lastError.message.empty());
        EXPECT_FALSE(sdk->IsReady(AdKind::Interstitial, c.unit));
    }

    // The test failure is used up by one load; the retry succeeds.
    events.clear();
    // This goes on with the SDK of the last row, which is initialised and whose forced failure has
    // already been spent.
    sdk->Load(AdKind::Interstitial, "u");
    Seconds(1.0);
    EXPECT_EQ(events, Events{"loaded:u"});
}

TEST_F(DesktopAdSdkTest, DisplayFailuresPayNothingAndLeaveNoAdOnScreen) {
    Initialize();

    // Nothing has been loaded yet, so this request must fail as not ready, and it still reports
    // that on a later frame.
    sdk->Show(AdKind::Rewarded, "r", "p");
    EXPECT_TRUE(events.empty());
    Seconds(3.0);
    EXPECT_EQ(events, Events{"display-failed:" + std::to_string(AdError::kNotReady)});
    EXPECT_FALSE(sdk->IsShowing());
    events.clear();

    LoadReady(AdKind::Rewarded, "r");
    sdk->FailNextDisplay(AdKind::Rewarded);
    sdk->Show(AdKind::Rewarded, "r", "p");
    Seconds(3.0);
    EXPECT_EQ(events, Events{"display-failed:" + std::to_string(AdError::kInternal)});
    EXPECT_FALSE(sdk->IsReady(AdKind::Rewarded, "r")) << "the failed ad must be loaded anew";
    EXPECT_FALSE(lastError.message.empty());
    events.clear();

    // A second ad while one is on screen fails and stays loaded.
    LoadReady(AdKind::Rewarded, "r");
    LoadReady(AdKind::Interstitial, "i");
    sdk->Show(AdKind::Rewarded, "r", "p");
    sdk->Show(AdKind::Interstitial, "i", "p");
    Seconds(3.0);
    // The refusal of the second ad arrives while the first is still playing, so it stands between
    // "displayed:r" and "reward:r". The first ad runs to its end undisturbed and still pays.
    EXPECT_EQ(events, (Events{"displayed:r", "display-failed:" + std::to_string(AdError::kAlreadyShowing),
                              "reward:r", "hidden:r"}));
    EXPECT_TRUE(sdk->IsReady(AdKind::Interstitial, "i"));
}

TEST_F(DesktopAdSdkTest, RewardedAdClosedEarlyReportsOnlyHidden) {
    Initialize();
    LoadReady(AdKind::Rewarded, "r");
    // Set before Show because it applies to the next ad shown and is then used up, as the second
    // half of the test confirms.
    sdk->CloseNextBeforeReward();
    sdk->Show(AdKind::Rewarded, "r", "p");
    Seconds(3.0);
    EXPECT_EQ(events, (Events{"displayed:r", "hidden:r"}));

    events.clear();
    LoadReady(AdKind::Rewarded, "r");
    sdk->Show(AdKind::Rewarded, "r", "p");
    Seconds(3.0);
    EXPECT_EQ(events, (Events{"displayed:r", "reward:r", "hidden:r"})) << "the early close applies once";
}

TEST_F(DesktopAdSdkTest, HandlersMayLoadAndShowAgainFromInsideAnEvent) {
    Initialize();
    AdCallbacks c = Recorder();
    c.onHidden = [this](const std::string& unit) {
        events.push_back("hidden:" + unit);
        sdk->Load(AdKind::Interstitial, unit);
    };
    c.onLoaded = [this](const std::string& unit) {
        events.push_back("loaded:" + unit);
        // Only the first event leads to a show. Without this check the reload made in onHidden
        // would show again, and the two handlers would keep each other going without end.
        if (events.size() == 1) sdk->Show(AdKind::Interstitial, unit, "again");
    };
    sdk->SetCallbacks(AdKind::Interstitial, c);
    sdk->Load(AdKind::Interstitial, "i");
    // Load, show and reload need 0.5 + 2.0 + 0.5 = 3.0 s, and the extra second covers the frames
    // lost to delivery between them.
    Seconds(4.0);
    EXPECT_EQ(events, (Events{"loaded:i", "displayed:i", "hidden:i", "loaded:i"}));
    EXPECT_TRUE(sdk->IsReady(AdKind::Interstitial, "i"));
}

TEST_F(DesktopAdSdkTest, OverlayHookCountsDownWhileTheAdPlaysAndHidesOnce) {
    Initialize();
    LoadReady(AdKind::Interstitial, "i");
    std::vector<int> countdown;
    int hides = 0;
    sdk->SetOverlayHook([&](const AdOverlay& o) {
        if (!o.visible) {
            ++hides;
            return;
        }
        EXPECT_EQ(o.text, "Ad");
        EXPECT_EQ(o.placement, "between screens");
        // The hook may report the same second many times, so just changes are recorded. A 2 s ad
        // gives 2 and then 1, and no visible overlay with 0 is expected.
        if (countdown.empty() || countdown.back() != o.secondsLeft) countdown.push_back(o.secondsLeft);
    });
    sdk->Show(AdKind::Interstitial, "i", "between screens");
    Seconds(3.0);
    EXPECT_EQ(countdown, (std::vector<int>{2, 1}));
    EXPECT_EQ(hides, 1);
}

TEST_F(DesktopAdSdkTest, DestroyingTheSdkMidAdEndsItsTasksSilently) {
    Initialize();
    LoadReady(AdKind::Rewarded, "r");
    sdk->Show(AdKind::Rewarded, "r", "p");
    sdk->Load(AdKind::Interstitial, "i");
    // Both requests are still open at this point: the ad has most of its 2 s left and the load
    // needs 0.5 s.
    Seconds(0.2);
    sdk.reset();
    // The displayed event may already be in the list. Clearing it after the reset means that
    // whatever turns up later came from a task that outlived the SDK.
    events.clear();
    Seconds(3.0);
    EXPECT_TRUE(events.empty());
}

TEST_F(DesktopAdSdkTest, FillAndDisplayModesDecideWhichRequestsSucceed) {
    struct Case {
        const char* name;
        AdFill fill;
        AdDisplay display;
        std::vector<bool> loaded;     // per load request
        std::vector<bool> displayed;  // per show of a loaded ad
    };
    // The alternating modes begin with a success. A request that loads nothing leads to no show,
    // so the second list can be shorter: with every other load filled, four loads give two shows.
    const Case cases[] = {
        {"always", AdFill::Always, AdDisplay::Works, {true, true, true, true}, {true, true, true, true}},
        {"never", AdFill::Never, AdDisplay::Works, {false, false, false, false}, {}},
        {"every other", AdFill::EveryOther, AdDisplay::Works, {true, false, true, false}, {true, true}},
        {"display fails", AdFill::Always, AdDisplay::Fails, {true, true, true}, {false, false, false}},
        {"display every other", AdFill::Always, AdDisplay::EveryOther, {true, true, true}, {true, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Initialize();
        sdk->SetFill(AdKind::Interstitial, c.fill);
        // Set after Initialize and before the first load, so the alternation counts from the first
        // request of the row.
        sdk->SetDisplay(AdKind::Interstitial, c.display);
        std::vector<bool> loaded, displayed;
        for (std::size_t i = 0; i < c.loaded.size(); ++i) {
            events.clear();
            sdk->Load(AdKind::Interstitial, "i");
            Seconds(1.0);
            loaded.push_back(sdk->IsReady(AdKind::Interstitial, "i"));
            if (!loaded.back()) continue;
            events.clear();
            sdk->Show(AdKind::Interstitial, "i", "p");
            Seconds(2.5);
            // The first event decides, because a successful show also adds a hidden event later,
            // while a failed one starts with the failure.
            displayed.push_back(!events.empty() && events.front() == "displayed:i");
        }
        EXPECT_EQ(loaded, c.loaded);
        EXPECT_EQ(displayed, c.displayed);
        EXPECT_FALSE(sdk->IsShowing());
    }
}

TEST_F(DesktopAdSdkTest, PlayerClosesTheAdRewardedEarlyForfeitsInterstitialOnlyAfterItsCountdown) {
    Initialize();
    sdk->SetClosedByPlayer(true);
    sdk->SetShowSeconds(AdKind::Rewarded, 5.0);
    sdk->SetShowSeconds(AdKind::Interstitial, 3.0);
    AdOverlay last;
    // Only the latest overlay state is kept, which is what the player would see at the moment of
    // each check.
    sdk->SetOverlayHook([&](const AdOverlay& o) { last = o; });

    // Rewarded, watched to the end: the reward comes as the countdown ends, hidden only on close.
    LoadReady(AdKind::Rewarded, "r");
    sdk->Show(AdKind::Rewarded, "r", "p");
    Seconds(1.5);
    EXPECT_TRUE(last.visible);
    EXPECT_TRUE(last.canClose) << "a rewarded ad may be skipped";
    // After 1.5 s of a 5 s ad about 3.5 s remain, and the countdown rounds up to 4.
    EXPECT_EQ(last.secondsLeft, 4);
    // The total is now 5.2 s, just past the countdown. The reward has been given although the ad
    // is still open, so closing it from here on costs nothing.
    Seconds(3.7);
    EXPECT_EQ(events, (Events{"displayed:r", "reward:r"}));
    EXPECT_TRUE(last.countdownDone);
    Seconds(10.0);
    EXPECT_TRUE(sdk->IsShowing()) << "the ad waits for the player";
    EXPECT_TRUE(sdk->Close());
    EXPECT_FALSE(sdk->Close()) << "one close is enough";
    Seconds(0.2);
    EXPECT_EQ(events, (Events{"displayed:r", "reward:r", "hidden:r"}));
    EXPECT_FALSE(last.visible);

    // Rewarded, closed early: no reward.
    events.clear();
    LoadReady(AdKind::Rewarded, "r");
    sdk->Show(AdKind::Rewarded, "r", "p");
    Seconds(2.0);
    // Closed about 2 s into a 5 s ad, before the reward is due; the 5 s that follow show that it
    // does not arrive late either.
    EXPECT_TRUE(sdk->Close());
    Seconds(5.0);
    EXPECT_EQ(events, (Events{"displayed:r", "hidden:r"}));

    // Interstitial: not closable during its countdown, closable after it.
    events.clear();
    LoadReady(AdKind::Interstitial, "i");
    sdk->Show(AdKind::Interstitial, "i", "p");
    Seconds(1.0);
    EXPECT_FALSE(last.canClose);
    // A refused close returns false and must leave the ad running, or the second attempt after the
    // countdown would find nothing to close.
    EXPECT_FALSE(sdk->Close());
    Seconds(2.5);
    EXPECT_TRUE(last.canClose);
    EXPECT_TRUE(sdk->Close());
    Seconds(0.2);
    EXPECT_EQ(events, (Events{"displayed:i", "hidden:i"}));
    EXPECT_FALSE(sdk->Close()) << "nothing is showing";
}

TEST_F(DesktopAdSdkTest, SettingsGiveDurationsAndModesAndBadValuesAreIgnored) {
    Settings::SetForTests({{"desktop_ad_rewarded_seconds", "7"},
                           {"desktop_ad_interstitial_seconds", "soon"},
                           {"desktop_ad_fill", "never"},
                           {"desktop_ad_display", "sometimes"}});
    sdk->ApplySettings();
    // Cleared before the checks, so they also show that the SDK took the values over in
    // ApplySettings and does not look them up later.
    Settings::SetForTests({});
    EXPECT_EQ(sdk->ShowSeconds(AdKind::Rewarded), 7.0);
    // The 2.0 comes from SetUp; "soon" is not a number and so leaves it as it was.
    EXPECT_EQ(sdk->ShowSeconds(AdKind::Interstitial), 2.0) << "an unreadable value keeps the old one";
    Initialize();
    sdk->Load(AdKind::Rewarded, "r");
    Seconds(1.0);
    EXPECT_EQ(events, Events{"load-failed:" + std::to_string(AdError::kNoFill)});
}

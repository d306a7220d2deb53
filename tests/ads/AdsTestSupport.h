/*
 * Lets ad tests play whole load, show and close cycles in simulated time. The manager talks to a
 * recording wrapper, which passes its calls on to the desktop SDK, while tests reach that inner
 * SDK directly to set durations or close an ad. A test usually calls StartLoaded, then Run or
 * WatchAndClose, and reads the outcome from the analytics events. Wrapper, game and manager share
 * one loop, so load times and ad lengths lie on the same clock.
 */
#pragma once

// The ad manager on the desktop ad SDK with a private frame loop, over a clean game core.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/AnalyticsSink.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/FrameLoop.h"
#include "engine/ads/DesktopAdSdk.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "support/CoreEnvironment.h"
#include "ui/LanguageManager.h"

namespace adstest {

// Forwards to the desktop SDK and notes when each load was asked for.
class RecordingAdSdk final : public engine::AdSdk {
public:
    explicit RecordingAdSdk(engine::FrameLoop& loop) : inner(loop), loop_(loop) {}

    void Initialize(std::string key, std::function<void()> done) override { inner.Initialize(std::move(key), std::move(done)); }
    bool IsInitialized() const override { return inner.IsInitialized(); }
    void SetCallbacks(engine::AdKind kind, engine::AdCallbacks c) override { inner.SetCallbacks(kind, std::move(c)); }
    // The time is noted before the call is forwarded, so it is the moment of the request and not
    // of its result.
    void Load(engine::AdKind kind, std::string_view unit) override {
        (kind == engine::AdKind::Rewarded ? rewardedLoads : interstitialLoads).push_back(loop_.Clock().UnscaledTime());
        inner.Load(kind, unit);
    }
    bool IsReady(engine::AdKind kind, std::string_view unit) const override { return inner.IsReady(kind, unit); }
    void Show(engine::AdKind kind, std::string_view unit, std::string_view placement) override {
        inner.Show(kind, unit, placement);
    }

    engine::DesktopAdSdk inner;
    // Seconds on the loop's unscaled clock, in call order; the size is the number of loads asked
    // for.
    std::vector<double> rewardedLoads;
    std::vector<double> interstitialLoads;

private:
    engine::FrameLoop& loop_;
};

class AdsFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.05;

    void SetUp() override {
        env.SetUp();
        // The language is fixed before Init so that the texts do not depend on the machine.
        Out_Module::LanguageManager::SetLanguageOverride("en");
        Out_Module::LanguageManager::Init();
        sdk = std::make_unique<RecordingAdSdk>(loop);
        // At 0.05 s a frame, a load takes 10 frames, a rewarded ad 100 and an interstitial 60.
        sdk->inner.SetLoadSeconds(0.5);
        sdk->inner.SetShowSeconds(engine::AdKind::Rewarded, 5.0);
        sdk->inner.SetShowSeconds(engine::AdKind::Interstitial, 3.0);
        sdk->inner.SetClosedByPlayer(true);
        game = std::make_unique<Out_Module::GameManager>(loop);
        ads = std::make_unique<Out_Module::AdsManager>(*sdk, Out_Module::AdsManager::Config{"key", "rv", "iv"}, loop);
        // The notice starts hidden, so a test can tell when the manager shows it. noticeText
        // points into the notice view, which owns the component.
        noticeText = &notice.CreateChild("Text").Add<engine::ui::Text>();
        notice.SetActive(false);
        ads->notice = notice.Ref();
        Out_Module::GameManager::SaveData().isLockInterstialAd = false;
    }

    void TearDown() override {
        // The manager holds references to the SDK and the loop, so it goes first.
        ads.reset();
        game.reset();
        sdk.reset();
        env.TearDown();
    }

    // Starts the manager and lets both first loads finish.
    void StartLoaded() {
        ads->Start();
        // 20 frames, twice the 0.5 s that a load takes.
        Run(1.0);
    }
    // Adding 0.5 rounds to the nearest frame, so a quotient of 19.999 still gives 20. Less than
    // half a frame runs none.
    void Run(double seconds) { loop.AdvanceFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
    // Plays the ad on screen to its end and closes it.
    void WatchAndClose(double seconds) {
        // The time must cover the ad's length, 5 s for rewarded and 3 s for interstitial. A failed
        // assertion leaves only this helper, not the calling test.
        Run(seconds);
        ASSERT_TRUE(sdk->inner.Close());
        // Two more frames let the manager react to the close.
        Run(0.1);
    }

    static std::vector<Out_Module::AnalyticsEvent> AdEvents() {
        std::vector<Out_Module::AnalyticsEvent> out;
        for (const auto& e : Out_Module::AnalyticsSink::Events())
            if (e.token == "TOKEN_ad" || e.token == "TOKEN_noads") out.push_back(e);
        return out;
    }
    // "token id type" of every ad event so far.
    static std::vector<std::string> AdEventSummary() {
        std::vector<std::string> out;
        // Needs both id and type on each ad event, since the results of Find are dereferenced
        // directly.
        for (const auto& e : AdEvents()) out.push_back(e.token + " " + *e.Find("id") + " " + *e.Find("type"));
        return out;
    }

    vxtest::CoreEnvironment env;
    engine::FrameLoop loop;
    std::unique_ptr<RecordingAdSdk> sdk;
    std::unique_ptr<Out_Module::GameManager> game;
    std::unique_ptr<Out_Module::AdsManager> ads;
    engine::ui::View notice{"Notice"};
    engine::ui::Text* noticeText = nullptr;
};

}  // namespace adstest

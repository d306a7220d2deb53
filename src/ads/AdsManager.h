#pragma once

// The single way panels show ads.
//
//   AdsManager ads(sdk, AdsManager::Config::FromSettings());
//   ads.Start();                                            // initialises the SDK, then loads both kinds
//   AdsManager::_instance->ShowRewardVideo([this] { Grant(); }, ++clicks, "转盘,获得奖励:金币", [this] { Close(); });
//   AdsManager::_instance->ShowInterstialAd([this] { Next(); }, "存钱");
//
// A rewarded callback runs only once the player has earned the reward and closed the video. Without a
// loaded video the manager waits up to three seconds with a loading notice, then falls back to a loaded
// interstitial (paying at once) or gives up (the no-ad tip from the panel's second press on). An
// interstitial's callback always runs at once; the ad itself shows only outside the new-player lock and
// at least 30 real seconds after the last one. Every outcome is reported to analytics. The SDK delivers
// its events on the frame thread (AdSdk's contract), so callbacks change panel state safely.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ads/AdsState.h"
#include "ads/ShowIntersitalAds.h"
#include "ads/ShowRewardedAds.h"
#include "engine/FrameLoop.h"
#include "engine/Task.h"
#include "engine/TaskRunner.h"
#include "engine/ads/AdSdk.h"
#include "engine/ui/View.h"

namespace Out_Module {

// Shows rewarded videos and interstitials for the panels through the ad mediation SDK, keeping one ad of
// each kind loaded.
class AdsManager {
public:
    // The SDK key and the two ad units, from the build settings.
    struct Config {
        std::string sdkKey;
        std::string rewardedUnit;
        std::string interstitialUnit;
        // Reads ad_sdk_key, ad_rewarded_unit and ad_interstitial_unit.
        static Config FromSettings();
    };

    // Longest wait for a rewarded video, in one-second ticks.
    static constexpr int RewardedWaitTicks = 3;
    // Shortest real time between two interstitials.
    static constexpr float InterstitialGapSeconds = 30.0f;
    // How long the no-ad tip stays.
    static constexpr float NoAdTipSeconds = 2.0f;
    // The description of an interstitial shown in place of a rewarded video.
    static constexpr std::string_view ReplacedRewardedDes = "补RV";

    AdsManager(engine::AdSdk& sdk, Config config, engine::FrameLoop& loop = engine::FrameLoop::Main());
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;
    ~AdsManager();

    // The mediation SDK key.
    const std::string MAX_APP_KEY;
    // The interstitial ad unit.
    const std::string MAX_Interstitial_adUnitID;
    // The rewarded ad unit.
    const std::string MAX_Rewarded_adUnitID;
    // The one instance; set when it is created.
    static inline AdsManager*& _instance = adsState().adsManagerInstance;
    // Where the ad on screen (or the last one asked for) is shown; the analytics "id".
    std::string adDes;
    // The game's name for the ad services.
    static constexpr std::string_view AppName = "A057_Vexoria";
    // Real seconds since start-up when the last interstitial closed; 0 at start.
    float interstialLasttime = 0.0f;
    // The loading notice shown while a rewarded video is awaited; its child "Text" is written.
    engine::ui::ViewRef notice;
    // The no-ad tip, filled from the texts on first use.
    std::string text;
    // The interstitial on screen stands in for a rewarded video.
    bool isRV2IV = false;
    // The reward of the latest rewarded request.
    std::function<void()> rewardCallback;
    // The give-up call of the latest rewarded request (may be empty).
    std::function<void()> rvTimeoutCallback;
    // The SDK has confirmed the reward of the video on screen.
    bool canGetReward = false;
    // The callback of the latest interstitial request.
    std::function<void()> popCallback;

    // Initialises the SDK; once it is ready both companions load their first ad.
    void Start();
    // Shows a rewarded video and calls `rewardedCallback` once it is earned and closed. True when the video
    // started at once, false when the manager waits for one (or refused because an ad is on screen).
    // `clickAdTime` counts the panel's presses: the no-ad tip and `timeoutCallback` come only from the second.
    // `requester` is the root of the panel that asks: once it is hidden, a video still awaited is not shown
    // and neither callback runs (the player declined the offer).
    bool ShowRewardVideo(std::function<void()> rewardedCallback, int clickAdTime, std::string_view des,
                         std::function<void()> timeoutCallback = {}, engine::ui::View* requester = nullptr);
    // Calls `callback` at once, then shows an interstitial when the lock and the 30-second gap allow.
    void ShowInterstialAd(std::function<void()> callback, std::string_view des);

    // The SDK confirmed the reward of the video on screen.
    void GetReward();
    // The rewarded video closed: pays its reward when it was earned.
    void InvokeGetRewardMethod();
    // The interstitial closed or failed to show.
    void InvokePopAd();

    // Real seconds since start-up, as the interstitial gap measures them.
    float RealTime() const;
    // True while a rewarded request waits for a video.
    bool IsWaiting() const { return runner_.IsRunning(WaitTaskName); }
    // Shows the notice text over every panel (an empty text hides the notice).
    void SetNoticeText(std::string_view noticeText);

    ShowRewardedAds& Rewarded() { return rewarded_; }
    ShowIntersitalAds& Interstitial() { return interstitial_; }
    engine::AdSdk& Sdk() { return sdk_; }

private:
    static constexpr const char* WaitTaskName = "WaitLoadAD";

    engine::Task WaitLoadAD(int clickAdTime);
    // True when the awaited request's panel has been hidden (or destroyed) since it asked.
    bool RequestWithdrawn() const;
    // Ends the awaited request without a video or a callback.
    void CancelAwaitedRequest();
    // Calls a stored callback through a copy, so a callback that stores a new one does not destroy itself.
    static void Invoke(const std::function<void()>& callback);

    engine::AdSdk& sdk_;
    engine::FrameLoop& loop_;
    ShowRewardedAds rewarded_;
    ShowIntersitalAds interstitial_;
    // The panel that made the awaited rewarded request; empty when the request came from no panel.
    engine::ui::ViewRef requester_;
    bool hasRequester_ = false;
    // Lets the SDK's initialised callback see that the manager has gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Declared last so its tasks end before the state they use goes away.
    engine::TaskRunner runner_;
};

}  // namespace Out_Module

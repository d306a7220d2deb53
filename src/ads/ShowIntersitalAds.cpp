/*
 * Runs the load, show and reload cycle of interstitials from SDK events. A successful load resets
 * the failure count, a failed one schedules a retry on the runner, and an ad that closes or cannot
 * be displayed leads straight to the next load. Both of those endings also go to the manager
 * through InvokePopAd.
 */
#include "ads/ShowIntersitalAds.h"

#include <utility>

#include "ads/AdsManager.h"
#include "ads/ShowRewardedAds.h"
#include "core/GameManager.h"
#include "engine/Log.h"

namespace Out_Module {

void ShowIntersitalAds::InitializeInterstitialAds(std::string unit_id) {
    adUnitId = std::move(unit_id);
    engine::AdCallbacks c;
    // The handlers hold a bare this, so they may run only while this object lives.
    c.onLoaded = [this](const std::string& unit) { OnInterstitialLoadedEvent(unit); };
    c.onLoadFailed = [this](const std::string& unit, const engine::AdError& e) { OnInterstitialFailedEvent(unit, e); };
    c.onDisplayFailed = [this](const std::string& unit, const engine::AdError& e) {
        InterstitialFailedToDisplayEvent(unit, e);
    };
    c.onHidden = [this](const std::string& unit) { OnInterstitialDismissedEvent(unit); };
    // Handlers are registered before the first load, so its result cannot arrive unheard.
    sdk_.SetCallbacks(engine::AdKind::Interstitial, std::move(c));
    LoadInterstitial();
}

void ShowIntersitalAds::LoadInterstitial() { sdk_.Load(engine::AdKind::Interstitial, adUnitId); }

bool ShowIntersitalAds::IsReady() const { return sdk_.IsReady(engine::AdKind::Interstitial, adUnitId); }

void ShowIntersitalAds::Show(const std::string& placement) {
    sdk_.Show(engine::AdKind::Interstitial, adUnitId, placement);
}

engine::Task ShowIntersitalAds::RetryLoad(double seconds) {
    co_await engine::WaitRealSeconds{seconds};
    LoadInterstitial();
}

void ShowIntersitalAds::OnInterstitialLoadedEvent(const std::string&) { retryAttempt = 0; }

void ShowIntersitalAds::OnInterstitialFailedEvent(const std::string&, const engine::AdError& error) {
    GameManager::SendAdjustPlayAdEvent(false, false, manager_.adDes);
    // Counted before the delay is worked out, so the first failure waits 2 s and the second 4 s.
    ++retryAttempt;
    const double delay = ShowRewardedAds::RetryDelaySeconds(retryAttempt);
    engine::Log::Info("ads: interstitial load failed ({}); retrying in {} s", error.code, delay);
    // Stopping the earlier retry keeps at most one pending load under this name.
    runner_.Stop("RetryInterstitial");
    runner_.Start("RetryInterstitial", RetryLoad(delay));
}

void ShowIntersitalAds::InterstitialFailedToDisplayEvent(const std::string&, const engine::AdError& error) {
    engine::Log::Warn("ads: interstitial failed to display ({})", error.code);
    GameManager::SendAdjustPlayAdEvent(false, false, manager_.adDes);
    LoadInterstitial();
    // A failed display must end the request just as a close does, so the manager is told here too.
    manager_.InvokePopAd();
}

void ShowIntersitalAds::OnInterstitialDismissedEvent(const std::string&) {
    LoadInterstitial();
    GameManager::SendAdjustPlayAdEvent(true, false, manager_.adDes);
    manager_.InvokePopAd();
}

}  // namespace Out_Module

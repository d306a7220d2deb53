#pragma once

#include <string>

#include "engine/Task.h"
#include "engine/TaskRunner.h"
#include "engine/ads/AdSdk.h"

namespace Out_Module {

class AdsManager;

// Keeps one interstitial loaded for the ad manager: loads it, retries failed loads with back-off
// (2, 4, 8 … 64 s), and reports its close or display failure back to the manager.
class ShowIntersitalAds {
public:
    ShowIntersitalAds(AdsManager& manager, engine::AdSdk& sdk, engine::TaskRunner& runner)
        : manager_(manager), sdk_(sdk), runner_(runner) {}

    // The interstitial ad unit; set by InitializeInterstitialAds.
    std::string adUnitId;
    // Load failures since the last successful load.
    int retryAttempt = 0;

    // Registers the event handlers and loads the first interstitial.
    void InitializeInterstitialAds(std::string unit_id);
    // Asks the SDK for the next interstitial.
    void LoadInterstitial();
    // An interstitial is loaded and can be shown.
    bool IsReady() const;
    // Shows the loaded interstitial; `placement` names where.
    void Show(const std::string& placement);

    // SDK events.
    void OnInterstitialLoadedEvent(const std::string& unit);
    void OnInterstitialFailedEvent(const std::string& unit, const engine::AdError& error);
    void InterstitialFailedToDisplayEvent(const std::string& unit, const engine::AdError& error);
    void OnInterstitialDismissedEvent(const std::string& unit);

private:
    engine::Task RetryLoad(double seconds);

    AdsManager& manager_;
    engine::AdSdk& sdk_;
    engine::TaskRunner& runner_;
};

}  // namespace Out_Module

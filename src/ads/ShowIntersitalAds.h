#pragma once

#include <string>

#include "ads/AdUnitLoader.h"
#include "engine/TaskRunner.h"
#include "engine/ads/AdSdk.h"

namespace Out_Module {

class AdsManager;

// Keeps one interstitial loaded for the ad manager (through AdUnitLoader) and reports its close or display
// failure back to the manager.
class ShowIntersitalAds : public AdUnitLoader {
public:
    ShowIntersitalAds(AdsManager& manager, engine::AdSdk& sdk, engine::TaskRunner& runner)
        : AdUnitLoader(engine::AdKind::Interstitial, "RetryInterstitial", sdk, runner), manager_(manager) {}

    // Registers the event handlers and loads the first interstitial.
    void InitializeInterstitialAds(std::string unit_id);
    // Asks the SDK for the next interstitial.
    void LoadInterstitial() { Load(); }

    // SDK events.
    void OnInterstitialLoadedEvent(const std::string& unit);
    void OnInterstitialFailedEvent(const std::string& unit, const engine::AdError& error);
    void InterstitialFailedToDisplayEvent(const std::string& unit, const engine::AdError& error);
    void OnInterstitialDismissedEvent(const std::string& unit);

private:
    AdsManager& manager_;
};

}  // namespace Out_Module

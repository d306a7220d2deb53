#pragma once

#include <string>

#include "ads/AdUnitLoader.h"
#include "engine/TaskRunner.h"
#include "engine/ads/AdSdk.h"

namespace Out_Module {

class AdsManager;

// Keeps one rewarded video loaded for the ad manager (through AdUnitLoader) and turns the SDK's rewarded
// events into the manager's reward and close steps.
class ShowRewardedAds : public AdUnitLoader {
public:
    ShowRewardedAds(AdsManager& manager, engine::AdSdk& sdk, engine::TaskRunner& runner)
        : AdUnitLoader(engine::AdKind::Rewarded, "RetryRewarded", sdk, runner), manager_(manager) {}

    // Registers the event handlers and loads the first video.
    void InitializeRewardedAds(std::string unit_id);
    // Asks the SDK for the next video.
    void LoadRewardedAd() { Load(); }

    // SDK events.
    void OnRewardedAdLoadedEvent(const std::string& unit);
    void OnRewardedAdFailedEvent(const std::string& unit, const engine::AdError& error);
    void OnRewardedAdFailedToDisplayEvent(const std::string& unit, const engine::AdError& error);
    void OnRewardedAdDisplayedEvent(const std::string& unit);
    void OnRewardedAdClickedEvent(const std::string& unit);
    void OnRewardedAdDismissedEvent(const std::string& unit);
    void OnRewardedAdReceivedRewardEvent(const std::string& unit, const engine::AdReward& reward);

private:
    AdsManager& manager_;
};

}  // namespace Out_Module

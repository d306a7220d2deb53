#pragma once

#include <string>

#include "engine/Task.h"
#include "engine/TaskRunner.h"
#include "engine/ads/AdSdk.h"

namespace Out_Module {

class AdsManager;

// Keeps one rewarded video loaded for the ad manager: loads it, retries failed loads with back-off
// (2, 4, 8 … 64 s), and turns the SDK's rewarded events into the manager's reward and close steps.
class ShowRewardedAds {
public:
    // Longest wait between two load attempts, as a power of two: 2^6 = 64 s.
    static constexpr int MaxRetryExponent = 6;

    ShowRewardedAds(AdsManager& manager, engine::AdSdk& sdk, engine::TaskRunner& runner)
        : manager_(manager), sdk_(sdk), runner_(runner) {}

    // The rewarded ad unit; set by InitializeRewardedAds.
    std::string adUnitId;
    // Load failures since the last successful load.
    int retryAttempt = 0;

    // Registers the event handlers and loads the first video.
    void InitializeRewardedAds(std::string unit_id);
    // Asks the SDK for the next video.
    void LoadRewardedAd();
    // A video is loaded and can be shown.
    bool IsReady() const;
    // Shows the loaded video; `placement` names where.
    void Show(const std::string& placement);
    // Seconds before the next load after `attempt` consecutive failures.
    static double RetryDelaySeconds(int attempt);

    // SDK events.
    void OnRewardedAdLoadedEvent(const std::string& unit);
    void OnRewardedAdFailedEvent(const std::string& unit, const engine::AdError& error);
    void OnRewardedAdFailedToDisplayEvent(const std::string& unit, const engine::AdError& error);
    void OnRewardedAdDisplayedEvent(const std::string& unit);
    void OnRewardedAdClickedEvent(const std::string& unit);
    void OnRewardedAdDismissedEvent(const std::string& unit);
    void OnRewardedAdReceivedRewardEvent(const std::string& unit, const engine::AdReward& reward);

private:
    engine::Task RetryLoad(double seconds);

    AdsManager& manager_;
    engine::AdSdk& sdk_;
    engine::TaskRunner& runner_;
};

}  // namespace Out_Module

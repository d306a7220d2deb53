#pragma once

#include <string>
#include <string_view>

#include "engine/Task.h"
#include "engine/TaskRunner.h"
#include "engine/ads/AdSdk.h"

namespace Out_Module {

// Keeps one ad of a kind loaded: loads it, retries failed loads with back-off (2, 4, 8 … 64 s) on the ad
// manager's runner, and shows it. The rewarded and the interstitial loaders (ShowRewardedAds,
// ShowIntersitalAds) are this with their own handling of the SDK's display, close and reward events.
class AdUnitLoader {
public:
    // Longest wait between two load attempts, as a power of two: 2^6 = 64 s.
    static constexpr int MaxRetryExponent = 6;

    // `retryTaskName` names the retry task on `runner`, one per kind.
    AdUnitLoader(engine::AdKind kind, std::string_view retryTaskName, engine::AdSdk& sdk, engine::TaskRunner& runner)
        : kind_(kind), retryTaskName_(retryTaskName), sdk_(sdk), runner_(runner) {}

    // The ad unit; set by Initialize.
    std::string adUnitId;
    // Load failures since the last successful load.
    int retryAttempt = 0;

    // Asks the SDK for the next ad.
    void Load();
    // An ad is loaded and can be shown.
    bool IsReady() const;
    // Shows the loaded ad; `placement` names where.
    void Show(const std::string& placement);
    // Seconds before the next load after `attempt` consecutive failures.
    static double RetryDelaySeconds(int attempt);

protected:
    ~AdUnitLoader() = default;

    // Keeps the unit, registers `callbacks` for the loader's kind and loads the first ad.
    void Initialize(std::string unit_id, engine::AdCallbacks callbacks);
    // A load succeeded: the back-off starts again from the shortest wait.
    void LoadSucceeded();
    // A load failed: the next one is tried after the back-off; the wait is logged as `what` ("rewarded").
    void LoadFailed(const engine::AdError& error, std::string_view what);

private:
    engine::Task RetryLoad(double seconds);

    engine::AdKind kind_;
    std::string_view retryTaskName_;
    engine::AdSdk& sdk_;
    engine::TaskRunner& runner_;
};

}  // namespace Out_Module

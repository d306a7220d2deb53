/*
 * Drives the rewarded video from SDK events: loading, retrying, and splitting a finished view into
 * two steps. The reward event marks the reward as earned in the manager, and the dismissed event
 * lets the manager pay it. Reports to analytics use the manager's adDes as it stands when the
 * event arrives.
 */
#include "ads/ShowRewardedAds.h"

#include <algorithm>
#include <utility>

#include "ads/AdsManager.h"
#include "core/GameManager.h"
#include "engine/Log.h"

namespace Out_Module {

void ShowRewardedAds::InitializeRewardedAds(std::string unit_id) {
    adUnitId = std::move(unit_id);
    engine::AdCallbacks c;
    c.onLoaded = [this](const std::string& unit) { OnRewardedAdLoadedEvent(unit); };
    c.onLoadFailed = [this](const std::string& unit, const engine::AdError& e) { OnRewardedAdFailedEvent(unit, e); };
    c.onDisplayFailed = [this](const std::string& unit, const engine::AdError& e) {
        OnRewardedAdFailedToDisplayEvent(unit, e);
    };
    c.onDisplayed = [this](const std::string& unit) { OnRewardedAdDisplayedEvent(unit); };
    c.onHidden = [this](const std::string& unit) { OnRewardedAdDismissedEvent(unit); };
    c.onRewardReceived = [this](const std::string& unit, const engine::AdReward& r) {
        OnRewardedAdReceivedRewardEvent(unit, r);
    };
    // Registered before the first load so that no event of that load is missed.
    sdk_.SetCallbacks(engine::AdKind::Rewarded, std::move(c));
    LoadRewardedAd();
}

void ShowRewardedAds::LoadRewardedAd() { sdk_.Load(engine::AdKind::Rewarded, adUnitId); }

bool ShowRewardedAds::IsReady() const { return sdk_.IsReady(engine::AdKind::Rewarded, adUnitId); }

void ShowRewardedAds::Show(const std::string& placement) { sdk_.Show(engine::AdKind::Rewarded, adUnitId, placement); }

// Doubles with each attempt: 1 gives 2 s, 3 gives 8 s, and 6 or more stays at 64 s. The clamp also
// keeps the shift count from going negative or too large for an int; attempt 0 would give 1 s.
double ShowRewardedAds::RetryDelaySeconds(int attempt) {
    return static_cast<double>(1 << std::clamp(attempt, 0, MaxRetryExponent));
}

engine::Task ShowRewardedAds::RetryLoad(double seconds) {
    co_await engine::WaitRealSeconds{seconds};
    LoadRewardedAd();
}

void ShowRewardedAds::OnRewardedAdLoadedEvent(const std::string&) { retryAttempt = 0; }

void ShowRewardedAds::OnRewardedAdFailedEvent(const std::string&, const engine::AdError& error) {
    ++retryAttempt;
    GameManager::SendAdjustPlayAdEvent(false, true, manager_.adDes);
    const double delay = RetryDelaySeconds(retryAttempt);
    engine::Log::Info("ads: rewarded load failed ({}); retrying in {} s", error.code, delay);
    // A newer failure replaces the pending retry, so its longer delay is the one that counts.
    runner_.Stop("RetryRewarded");
    runner_.Start("RetryRewarded", RetryLoad(delay));
}

void ShowRewardedAds::OnRewardedAdFailedToDisplayEvent(const std::string&, const engine::AdError& error) {
    engine::Log::Warn("ads: rewarded video failed to display ({})", error.code);
    GameManager::SendAdjustPlayAdEvent(false, true, manager_.adDes);
    // This path does not go through InvokeGetRewardMethod, so the watching flag is cleared here.
    GameManager::isWatchAd = false;
    LoadRewardedAd();
}

void ShowRewardedAds::OnRewardedAdDisplayedEvent(const std::string&) {}

void ShowRewardedAds::OnRewardedAdClickedEvent(const std::string&) {}

void ShowRewardedAds::OnRewardedAdDismissedEvent(const std::string&) {
    // The next video is requested before the manager runs the reward step, so loading does not
    // wait for the panel's callback.
    LoadRewardedAd();
    manager_.InvokeGetRewardMethod();
}

void ShowRewardedAds::OnRewardedAdReceivedRewardEvent(const std::string&, const engine::AdReward&) {
    // Success is reported on the reward, not on the close, so a video closed early sends no
    // success event.
    GameManager::SendAdjustPlayAdEvent(true, true, manager_.adDes);
    manager_.GetReward();
    GameManager::AddTotalAdTimes(1);
}

}  // namespace Out_Module

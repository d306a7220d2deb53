/*
 * Turns the SDK's rewarded-video events into loads, analytics reports and the manager's two
 * payment steps. Earning and paying are separate: the reward event tells the manager that the
 * reward is confirmed, and the close event then lets it pay. A close without an earlier reward
 * event therefore brings no confirmation from here.
 */
#include "ads/ShowRewardedAds.h"

#include <utility>

#include "ads/AdsManager.h"
#include "core/GameManager.h"
#include "engine/Log.h"

namespace Out_Module {

// The handlers capture this object by pointer, so it must outlive the SDK's use of them.
void ShowRewardedAds::InitializeRewardedAds(std::string unit_id) {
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
    Initialize(std::move(unit_id), std::move(c));
}

void ShowRewardedAds::OnRewardedAdLoadedEvent(const std::string&) { LoadSucceeded(); }

void ShowRewardedAds::OnRewardedAdFailedEvent(const std::string&, const engine::AdError& error) {
    GameManager::SendAdjustPlayAdEvent(false, true, manager_.adDes);
    LoadFailed(error, "rewarded");
}

void ShowRewardedAds::OnRewardedAdFailedToDisplayEvent(const std::string&, const engine::AdError& error) {
    engine::Log::Warn("ads: rewarded video failed to display ({})", error.code);
    GameManager::SendAdjustPlayAdEvent(false, true, manager_.adDes);
    // No close step is called on this path, so nothing is paid from here; the flag is cleared and
    // a new video requested.
    GameManager::isWatchAd = false;
    LoadRewardedAd();
}

void ShowRewardedAds::OnRewardedAdDisplayedEvent(const std::string&) {}

void ShowRewardedAds::OnRewardedAdClickedEvent(const std::string&) {}

void ShowRewardedAds::OnRewardedAdDismissedEvent(const std::string&) {
    LoadRewardedAd();
    manager_.InvokeGetRewardMethod();
}

void ShowRewardedAds::OnRewardedAdReceivedRewardEvent(const std::string&, const engine::AdReward&) {
    // Success is reported when the reward is earned, not at the close, so a video closed early
    // sends no success report from this class.
    GameManager::SendAdjustPlayAdEvent(true, true, manager_.adDes);
    manager_.GetReward();
    GameManager::AddTotalAdTimes(1);
}

}  // namespace Out_Module

/*
 * Connects the SDK's interstitial events to the shared loader and the ad manager. Load results go
 * to the loader, while a close or a failed display first asks for the next ad and then tells the
 * manager. Both kinds of failure are reported with a false first flag, a close with true.
 */
#include "ads/ShowIntersitalAds.h"

#include <utility>

#include "ads/AdsManager.h"
#include "core/GameManager.h"
#include "engine/Log.h"

namespace Out_Module {

void ShowIntersitalAds::InitializeInterstitialAds(std::string unit_id) {
    engine::AdCallbacks c;
    c.onLoaded = [this](const std::string& unit) { OnInterstitialLoadedEvent(unit); };
    c.onLoadFailed = [this](const std::string& unit, const engine::AdError& e) { OnInterstitialFailedEvent(unit, e); };
    c.onDisplayFailed = [this](const std::string& unit, const engine::AdError& e) {
        InterstitialFailedToDisplayEvent(unit, e);
    };
    c.onHidden = [this](const std::string& unit) { OnInterstitialDismissedEvent(unit); };
    Initialize(std::move(unit_id), std::move(c));
}

void ShowIntersitalAds::OnInterstitialLoadedEvent(const std::string&) { LoadSucceeded(); }

void ShowIntersitalAds::OnInterstitialFailedEvent(const std::string&, const engine::AdError& error) {
    // A load belongs to no panel's request, so the report carries whatever place the manager holds
    // at that moment.
    GameManager::SendAdjustPlayAdEvent(false, false, manager_.adDes);
    LoadFailed(error, "interstitial");
}

void ShowIntersitalAds::InterstitialFailedToDisplayEvent(const std::string&, const engine::AdError& error) {
    engine::Log::Warn("ads: interstitial failed to display ({})", error.code);
    GameManager::SendAdjustPlayAdEvent(false, false, manager_.adDes);
    LoadInterstitial();
    // A failed display ends like a close, so the manager gets its closing step either way.
    manager_.InvokePopAd();
}

void ShowIntersitalAds::OnInterstitialDismissedEvent(const std::string&) {
    LoadInterstitial();
    GameManager::SendAdjustPlayAdEvent(true, false, manager_.adDes);
    manager_.InvokePopAd();
}

}  // namespace Out_Module

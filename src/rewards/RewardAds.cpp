/*
 * Passes ad requests on to the ad manager when there is one and answers them on the spot when
 * there is none.
 */
#include "rewards/RewardAds.h"

#include <utility>

#include "ads/AdsManager.h"
#include "engine/Log.h"

namespace Out_Module {

bool RewardAds::ShowRewardVideo(Callback rewarded, int clickAdTime, std::string_view des, Callback timeout,
                                engine::ui::View* requester) {
    if (AdsManager::_instance)
        return AdsManager::_instance->ShowRewardVideo(std::move(rewarded), clickAdTime, des, std::move(timeout),
                                                      requester);
    // Neither callback runs on this path; the false return is all the requester gets.
    engine::Log::Warn("no rewarded video for {}: the game has no ad manager", des);
    return false;
}

void RewardAds::ShowInterstialAd(Callback callback, std::string_view des) {
    if (AdsManager::_instance) {
        AdsManager::_instance->ShowInterstialAd(std::move(callback), des);
        return;
    }
    // Calling an empty std::function throws, so a missing callback is tested for first.
    if (callback) callback();
}

}  // namespace Out_Module

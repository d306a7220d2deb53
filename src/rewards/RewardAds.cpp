#include "rewards/RewardAds.h"

#include <utility>

#include "engine/Log.h"

namespace Out_Module {

bool RewardAds::ShowRewardVideo(Callback rewarded, int clickAdTime, const std::string& des, Callback timeout) {
    if (rewardVideo_) return rewardVideo_(std::move(rewarded), clickAdTime, des, std::move(timeout));
    engine::Log::Warn("no rewarded video for {}: the ad manager is not installed", des);
    return false;
}

void RewardAds::ShowInterstialAd(Callback callback, const std::string& des) {
    if (interstitial_) {
        interstitial_(std::move(callback), des);
        return;
    }
    if (callback) callback();
}

void RewardAds::Install(RewardVideoCall rewardVideo, InterstitialCall interstitial) {
    rewardVideo_ = std::move(rewardVideo);
    interstitial_ = std::move(interstitial);
}

}  // namespace Out_Module

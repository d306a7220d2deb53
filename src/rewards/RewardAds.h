#pragma once

#include <functional>
#include <string>

namespace Out_Module {

// How the side-game panels ask for ads: a rewarded video that pays through its callback only once watched,
// and an interstitial whose callback runs at once whether or not an ad is shown. The game installs the ad
// manager's two calls; until then a rewarded video is never available (nothing is paid) and an interstitial
// only runs its callback.
class RewardAds {
public:
    using Callback = std::function<void()>;
    using RewardVideoCall = std::function<bool(Callback rewarded, int clickAdTime, const std::string& des,
                                               Callback timeout)>;
    using InterstitialCall = std::function<void(Callback callback, const std::string& des)>;

    // Asks for a rewarded video; true when it started at once.
    static bool ShowRewardVideo(Callback rewarded, int clickAdTime, const std::string& des, Callback timeout = {});
    // Asks for an interstitial; `callback` runs at once.
    static void ShowInterstialAd(Callback callback, const std::string& des);

    // Installs the ad manager's calls (an empty function puts the stand-in back).
    static void Install(RewardVideoCall rewardVideo, InterstitialCall interstitial);

private:
    static inline RewardVideoCall rewardVideo_;
    static inline InterstitialCall interstitial_;
};

}  // namespace Out_Module

#pragma once

#include "engine/ui/View.h"

#include <functional>
#include <string_view>

namespace Out_Module {

// How the side-game panels ask for ads: through the ad manager when the game has one; without it (a run
// with no ad service) a rewarded video never comes, so nothing is paid, and an interstitial only runs its
// callback, as it would with no ad to show.
class RewardAds {
public:
    using Callback = std::function<void()>;

    // Asks for a rewarded video for the panel whose root is `requester` (hidden, it no longer wants one); true
    // when it started at once.
    static bool ShowRewardVideo(Callback rewarded, int clickAdTime, std::string_view des, Callback timeout = {},
                                engine::ui::View* requester = nullptr);
    // Asks for an interstitial; `callback` runs at once.
    static void ShowInterstialAd(Callback callback, std::string_view des);
};

}  // namespace Out_Module

#pragma once

#include <functional>
#include <utility>

#include "core/Enums.h"

namespace Out_Module {

// Where prizes won in the side games during a play are credited to that play's summary (the game-over
// panel lists them). The play installs the call while it runs; with none installed nothing is credited.
class PlaySummary {
public:
    using Call = std::function<void(Reward, int)>;

    // Credits a prize to the running play's summary.
    static void GainCardReward(Reward reward, int num) {
        if (call_) call_(reward, num);
    }
    // Installs (or, empty, removes) the play's call.
    static void Install(Call call) { call_ = std::move(call); }

private:
    static inline Call call_;
};

}  // namespace Out_Module

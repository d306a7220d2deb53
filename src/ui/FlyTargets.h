#pragma once

#include <array>

#include "core/Enums.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/View.h"

namespace Out_Module {

// Where reward icons fly to: the counters the menus and the play register for each kind, and the flight
// itself (UIManager's fly-target operations delegate here; the targets are kept in UIManager's members).
class FlyTargets {
public:
    // The gold and cash counters of the menu bar.
    static void SetGoldAndCash(engine::ui::View& gold, engine::ui::View& cash);
    // The piggy bank's cash counter.
    static void SetPigCash(engine::ui::View& pigCash);
    // The play's ball counter and its three key slots.
    static void SetBallAndKeys(engine::ui::View& ball, const std::array<engine::ui::View*, 3>& keys);
    // Flies `rewardNum` icons of a kind from a canvas point to its counter; without a counter or a flight
    // object, coins land at once.
    static void Fly(Reward reward, int rewardNum, engine::ui::Vec2 startWorldPos, bool randomSpread);

private:
    static int KeyCount();
};

}  // namespace Out_Module

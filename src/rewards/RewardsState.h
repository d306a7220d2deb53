#pragma once

#include "core/GameServices.h"

namespace Out_Module {

class Pop_DrawBoxPanel;

// The rewards folder's state for one game lifetime, behind BoxItem's static name.
struct RewardsState {
    Pop_DrawBoxPanel* boxItemParent = nullptr;
};

// The rewards folder's state of the current game lifetime (owned by GameServices).
inline RewardsState& rewardsState() { return GameStateSlot<RewardsState>::Get(); }

}  // namespace Out_Module

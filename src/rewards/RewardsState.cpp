/*
 * Reaches the rewards state through its per-game slot.
 */
#include "rewards/RewardsState.h"

#include "core/GameServices.h"

namespace Out_Module {

RewardsState& rewardsState() { return GameStateSlot<RewardsState>::Get(); }

}  // namespace Out_Module

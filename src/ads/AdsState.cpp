/*
 * Looks the ads state up in its slot on each call.
 */
#include "ads/AdsState.h"

#include "core/GameServices.h"

namespace Out_Module {

AdsState& adsState() { return GameStateSlot<AdsState>::Get(); }

}  // namespace Out_Module

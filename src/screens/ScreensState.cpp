/*
 * Gives access to the screens' state through its GameStateSlot.
 */
#include "screens/ScreensState.h"

#include "core/GameServices.h"

namespace Out_Module {

ScreensState& screensState() { return GameStateSlot<ScreensState>::Get(); }

}  // namespace Out_Module

/*
 * Supplies CoreState's constructor and destructor, both defaulted, from one source file.
 */
#include "core/CoreState.h"

#include "core/GameServices.h"
#include "core/SaveData.h"

namespace Out_Module {

CoreState::CoreState() = default;
CoreState::~CoreState() = default;

}  // namespace Out_Module

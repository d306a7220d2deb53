#include "ui/UiState.h"

#include "core/GameServices.h"
#include "engine/TaskRunner.h"
#include "ui/SpriteManager.h"

namespace Out_Module {

UiState::UiState() = default;
// The tool host's tasks end before the tables they may read.
UiState::~UiState() { builtInHost.reset(); }

}  // namespace Out_Module

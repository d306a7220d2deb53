#pragma once

// The headless driver's commands go through the one registry below the game (core/DriverCommands.h): the
// driver's own commands, the game's registered by each subsystem, and the host's own (`settle`, `links`,
// `clipboard`), all read into one DriverArgs.
#include "core/DriverCommands.h"

namespace app {

using Out_Module::DriverArgs;
using Out_Module::DriverCommands;

// Registers the commands of every subsystem and the host's own; called once before a script runs.
void RegisterDriverCommands();

}  // namespace app

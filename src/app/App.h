#pragma once

#include "app/AppOptions.h"
#include "app/GameHost.h"

namespace app {

// Exit status when the resources folder cannot be found, or a command-line value is unusable.
inline constexpr int kExitSetupError = 2;

// Runs the program as the options ask: --preview renders a template to a PNG, --headless runs a driver
// script, otherwise the game window opens. `executable` is argv[0] (resources are looked for beside it).
// Returns the process exit status.
int RunApp(const AppOptions& options, const char* executable, GameHost& host);

// Renders the template at a resource path to a PNG of `width` x `height` pixels; "" on success, else why not.
std::string RenderPreview(std::string_view templatePath, const std::string& outFile, int width, int height,
                          const std::string& language);

}  // namespace app

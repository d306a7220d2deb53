#pragma once

#include <filesystem>
#include <string>

#include "app/GameHost.h"

namespace engine {
class ViewRenderer;
}

namespace app {

// How the window is opened.
struct WindowOptions {
    int width = 540;   // window size in window coordinates (portrait by default)
    int height = 960;
    std::string language;  // font language to start with (the game may switch it)
    long long maxFrames = 0;  // quit after this many frames (smoke tests); 0 runs until closed
};

// The time a frame may spend after it is drawn rasterising sprites of screens asked for ahead of time
// (about 3 of a 60 fps frame's 16.7 ms).
inline constexpr double kWarmUpSecondsPerFrame = 0.003;

// Opens the game window, runs one frame at a time paced to the frame loop's target rate, draws the view
// tree with the GPU renderer (or SDL's software one when no GPU is available) and reports focus, pause and
// quit to the host. Returns the process exit status.
int RunWindow(GameHost& host, const HostContext& context, const WindowOptions& options);

// Gives the renderer its sprite raster cache on disk: <dataDir>/rasters, or without a data folder the user's
// cache folder ($XDG_CACHE_HOME/<app>/rasters), within ViewRenderer::kDiskScreens drawables' worth of bytes.
// Nothing is written there until AllowRasterCacheWrites, once the host has started (and so owns the folder).
void UseRasterDiskCache(engine::ViewRenderer& renderer, const std::filesystem::path& dataDir);
void AllowRasterCacheWrites(engine::ViewRenderer& renderer);

// Set by SIGINT and SIGTERM; the loops poll it and quit cleanly (saving) at the next frame.
bool QuitSignalled();
// Installs the SIGINT/SIGTERM handlers that set the flag above (and keeps SDL from installing its own).
void InstallQuitSignalHandlers();

}  // namespace app

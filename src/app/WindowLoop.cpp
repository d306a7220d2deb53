/*
 * Runs the game in an SDL window, from opening the display to the exit status. RunWindow builds
 * the stage, renderer and input, starts the host, then repeats one cycle: handle events, run a
 * frame, draw, warm up sprites, and sleep off the rest of the frame's time. SIGINT and SIGTERM
 * only set a flag, which the loop polls, so the game gets its OnQuit call outside the handler. The
 * raster disk cache is attached before the host starts, but its writes are allowed only once the
 * start has succeeded.
 */
#include "app/WindowLoop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>
#include <signal.h>

#include <csignal>
#include <iostream>

#include "app/App.h"
#include "app/Stage.h"
#include "engine/AppIdentity.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/render/RasterDiskCache.h"
#include "engine/render/SdlInput.h"
#include "engine/render/ViewRenderer.h"
#include "engine/ui/TemplateLibrary.h"

namespace app {
namespace {

// A type the language lets a signal handler write. Nothing sets it back to 0, so after one signal
// QuitSignalled stays true for the rest of the process.
volatile std::sig_atomic_t quitSignal = 0;

// Does no more than set the flag, since little else may be done inside a signal handler; saving is
// left to the loops that poll it.
extern "C" void OnQuitSignal(int) { quitSignal = 1; }

// With the log on, the first frames are watched for start-up timing: those whose work took longer than this.
constexpr long long kLoggedStartFrames = 600;
constexpr double kSlowFrameSeconds = 0.020;

// Frames longer than this (a debugger stop, a suspended laptop) count as this long, so timers do not leap.
constexpr double kMaxFrameSeconds = 0.25;

}  // namespace

bool QuitSignalled() { return quitSignal != 0; }

void InstallQuitSignalHandlers() {
    // Has to be set before SDL_Init, which would otherwise install SDL's own handlers for these
    // two signals.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // No SA_RESTART: a driver blocked reading its script wakes up and quits too.
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

namespace {

// A reason as a message box shows it: a capital first letter and short lines (a box does not wrap them).
std::string MessageBoxText(std::string_view reason) {
    constexpr std::size_t kLine = 44;
    std::string text;
    std::size_t lineStart = 0;
    std::size_t pos = 0;
    while (pos < reason.size()) {
        std::size_t end = reason.find(' ', pos);
        if (end == std::string_view::npos) end = reason.size();
        const std::string_view word = reason.substr(pos, end - pos);
        // The 1 stands for the space before the word: a line of 40 characters and a word of 5 make
        // 46, over 44, so the word starts a new line. A line that is still empty takes its word
        // whatever the length, so an overlong word is neither cut nor preceded by an empty line.
        if (text.size() > lineStart && text.size() - lineStart + 1 + word.size() > kLine) {
            text += '\n';
            lineStart = text.size();
        } else if (text.size() > lineStart) {
            text += ' ';
        }
        text += word;
        // After the last word this is one past the end of `reason`, which ends the loop.
        pos = end + 1;
    }
    // The cast to unsigned char matters: toupper is undefined for the negative values a plain char
    // can hold.
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

}  // namespace

// Each early return undoes what was set up before it, in reverse order. Once the renderer exists,
// every path goes through the teardown at the end.
int RunWindow(GameHost& host, const HostContext& baseContext, const WindowOptions& options) {
    InstallQuitSignalHandlers();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "vexoria-bingo: cannot start the display: " << SDL_GetError() << "\n";
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Vexoria Bingo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::cerr << "vexoria-bingo: cannot open the window: " << SDL_GetError() << "\n";
        SDL_Quit();
        return 1;
    }
    // Without a GPU renderer the game still runs, drawn by SDL's software one; only when both fail
    // does the start end here.
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!sdl) {
        engine::Log::Warn("no GPU renderer ({}), drawing in software", SDL_GetError());
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl) {
        std::cerr << "vexoria-bingo: cannot make a renderer: " << SDL_GetError() << "\n";
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }

    if (SDL_RendererInfo info{}; SDL_GetRendererInfo(sdl, &info) == 0) engine::Log::Info("renderer: {}", info.name);
    int status = 0;
    {
        // This inner block ends before SDL is torn down, so the stage, the ViewRenderer with its
        // textures, and the input are destroyed while `sdl` and the window still exist.
        int pw = 0, ph = 0, ww = 0, wh = 0;
        // Two sizes are needed because a high-DPI window can have more pixels than window units:
        // drawing uses pixels, and the input also gets the window's own size.
        SDL_GetRendererOutputSize(sdl, &pw, &ph);
        SDL_GetWindowSize(window, &ww, &wh);
        Stage stage(pw, ph);
        engine::ViewRenderer renderer(sdl);
        renderer.SetMetrics(stage.Metrics());
        // Panels rasterise their sprites as they are made, so that a screen's first frame is not a slow one.
        renderer.PrewarmInstancesOf(engine::ui::TemplateLibrary::Shared());
        // Comes after SetMetrics, because the cache's size is worked out from the renderer's
        // metrics.
        UseRasterDiskCache(renderer, baseContext.dataDir);
        engine::SdlInput input(stage.Pointer());
        input.SetWindow(stage.Metrics(), ww, wh);

        std::string error;
        HostContext context = baseContext;
        context.metrics = stage.Metrics();
        context.headless = false;
        context.audioAfterFirstFrame = true;
        // Captures the renderer by reference, so it may be called only while this block is alive.
        context.setTextLanguage = [&renderer](std::string_view code, std::string& why) {
            return renderer.SetLanguage(code, &why);
        };
        // The fonts are switched first, and if that fails the host is not started. Both put their
        // reason in `error`, so one message serves either failure.
        if (!renderer.SetLanguage(options.language.empty() ? "en" : options.language, &error) ||
            !host.Start(stage.Root(), context, error)) {
            std::cerr << "vexoria-bingo: " << error << "\n";
            status = 1;
            if (host.StartFailureStatus() == kExitSetupError) {
                status = kExitSetupError;
                // Started from a menu there is no terminal to read; the player is told in a box.
                const std::string text = MessageBoxText(error);
                if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Vexoria Bingo", text.c_str(), window) != 0)
                    engine::Log::Warn("the message box could not be shown: {}", SDL_GetError());
            }
        } else {
            // Reached only when the host has started, so a start that was refused writes no
            // rasters to the cache folder.
            AllowRasterCacheWrites(renderer);
            auto& loop = engine::FrameLoop::Main();
            const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
            // Read after the start, so the time spent loading does not count towards the first
            // frame.
            Uint64 last = SDL_GetPerformanceCounter();
            bool running = true;
            bool paused = false;
            long long frames = 0;
            bool firstFrameShown = false;
            std::vector<std::string> lastShown;
            while (running) {
                SDL_Event event;
                // The whole queue is emptied before the frame, so that frame sees all the input
                // that has arrived.
                while (SDL_PollEvent(&event)) {
                    // A lost GPU device takes every texture with it; the caches fill again as things draw.
                    if (event.type == SDL_RENDER_DEVICE_RESET || event.type == SDL_RENDER_TARGETS_RESET) {
                        renderer.Sprites().Clear();
                        renderer.Texts().Clear();
                    }
                    switch (input.Handle(event)) {
                        // Only clears the flag: the events still queued are handled first, and the
                        // loop is left before another frame runs.
                        case engine::AppEvent::Quit: running = false; break;
                        case engine::AppEvent::FocusGained: host.OnFocusChanged(true); break;
                        case engine::AppEvent::FocusLost: host.OnFocusChanged(false); break;
                        case engine::AppEvent::Paused:
                            paused = true;
                            host.OnPauseChanged(true);
                            break;
                        case engine::AppEvent::Resumed:
                            paused = false;
                            host.OnPauseChanged(false);
                            break;
                        case engine::AppEvent::Resized: {
                            // The order matters: the stage works out the new metrics from the
                            // pixel size, the renderer and input take them from the stage, and the
                            // host is told last, when all of them agree.
                            SDL_GetRendererOutputSize(sdl, &pw, &ph);
                            SDL_GetWindowSize(window, &ww, &wh);
                            stage.Resize(pw, ph);
                            renderer.SetMetrics(stage.Metrics());
                            input.SetWindow(stage.Metrics(), ww, wh);
                            host.OnCanvasResized(stage.Metrics());
                            break;
                        }
                        case engine::AppEvent::None: break;
                    }
                }
                if (QuitSignalled()) running = false;
                if (!running) break;

                const Uint64 now = SDL_GetPerformanceCounter();
                // Measured from the start of the last frame, so its sleep is included. After a
                // stop of 2 seconds the game moves on by 0.25.
                const double dt = std::min(kMaxFrameSeconds, static_cast<double>(now - last) / frequency);
                last = now;
                try {
                    // An exception leaves only the loop, not the function: OnQuit still runs
                    // below, so the game keeps its chance to save.
                    stage.Frame(dt);
                } catch (const std::exception& e) {
                    std::cerr << "vexoria-bingo: the game failed: " << e.what() << "\n";
                    status = 1;
                    break;
                }
                // A minimised window draws nothing; the game's timers go on.
                if (!paused) {
                    renderer.Render(stage.Root());
                    SDL_RenderPresent(sdl);
                    // Start-up timing (bench/first-frame) waits for this line.
                    if (!firstFrameShown) {
                        // Kept apart from the frame count, which also grows while the window is
                        // paused and nothing is drawn.
                        engine::Log::Info("first frame drawn");
                        host.OnFirstFrameShown();
                    }
                    firstFrameShown = true;
                    // Screens asked for ahead of time get their sprites a little each frame.
                    renderer.WarmUp(kWarmUpSecondsPerFrame);
                }
                // Start-up timing (bench/scripts/launch-times) reads these: the frames over budget, and the
                // panels in front while the first seconds go by.
                if (engine::Log::Enabled() && frames < kLoggedStartFrames) {
                    // Covers the frame, the drawing and the warm-up, but not the event handling
                    // before `now` or the sleep after it.
                    const double work = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
                    if (work > kSlowFrameSeconds) engine::Log::Info("slow frame {}: {:.1f} ms", frames, work * 1000);
                    std::vector<std::string> shown = host.VisiblePanels();
                    // Logged only when the list differs from the last one, so a screen that stays
                    // up gives one line and not hundreds.
                    if (shown != lastShown) {
                        std::string names;
                        for (const auto& n : shown) names += (names.empty() ? "" : ", ") + n;
                        engine::Log::Info("frame {}: {:.1f} ms, panels shown: {}", frames, work * 1000, names);
                        lastShown = std::move(shown);
                    }
                }
                ++frames;
                // Paused frames count towards the limit as well; 0 means there is none.
                if (options.maxFrames > 0 && frames >= options.maxFrames) break;

                // Pace to the target rate; a paused window idles at a low rate.
                const double target = 1.0 / (paused ? 10 : loop.TargetFrameRate());
                const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
                // At 60 frames a second the target is about 16.7 ms, so 10 ms of work leaves a
                // sleep of 6 ms, the fraction being cut off. A frame over its target does not
                // sleep at all.
                if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
            }
            host.OnQuit();
            // Asked after OnQuit, which does the saving. An earlier failure keeps its status, and
            // the reason is printed either way.
            if (const std::string why = host.QuitError(); !why.empty()) {
                std::cerr << "vexoria-bingo: " << why << "\n";
                if (status == 0) status = kExitSaveFailed;
            }
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

// Picks the cache folder: under the data folder if one was given, else under XDG_CACHE_HOME, else
// under .cache in HOME. An empty variable counts as unset.
void UseRasterDiskCache(engine::ViewRenderer& renderer, const std::filesystem::path& dataDir) {
    std::filesystem::path folder;
    if (!dataDir.empty()) {
        folder = dataDir / "rasters";
    } else if (const std::string& app = engine::AppIdentity::Current().folderName; !app.empty()) {
        if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) folder = std::filesystem::path(xdg) / app / "rasters";
        else if (const char* home = std::getenv("HOME"); home && *home)
            folder = std::filesystem::path(home) / ".cache" / app / "rasters";
    }
    // With no folder to use, the renderer simply works without a disk cache.
    if (folder.empty()) return;
    const engine::CanvasMetrics& m = renderer.Metrics();
    // The bytes of one full screen at four per pixel: 1080 by 1920 gives 8,294,400. Each side is
    // at least 1, so the size is never zero, and the casts come before the product so it is not
    // worked out in int.
    const std::size_t screen = static_cast<std::size_t>(std::max(1, m.pixelWidth)) *
                               static_cast<std::size_t>(std::max(1, m.pixelHeight)) * 4u;
    renderer.Sprites().UseDiskCache(
        std::make_unique<engine::RasterDiskCache>(folder, engine::ViewRenderer::kDiskScreens * screen));
}

void AllowRasterCacheWrites(engine::ViewRenderer& renderer) {
    // The pointer is null when no disk cache was attached, and then there is nothing to allow.
    if (engine::RasterDiskCache* disk = renderer.Sprites().Disk()) disk->AllowWrites();
}

}  // namespace app

#pragma once

#include <SDL2/SDL.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/BingoGameHost.h"
#include "app/DriverScript.h"
#include "app/Stage.h"
#include "engine/Clock.h"
#include "engine/render/SdlInput.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/ViewRenderer.h"
#include "engine/web/CanvasFit.h"
#include "engine/web/PageLifecycle.h"

namespace app {

// The game in a browser page: one frame per animation frame of the page (never blocking), the canvas kept at
// the device's pixel ratio, the page's lifecycle and the driver commands the page sends (window.vexoria).
class WebApp {
public:
    // Options the page may pass in Module.arguments.
    struct Options {
        std::string language;
        std::string now;  // "YYYY-MM-DD HH:MM:SS": a local clock that starts there and moves with the frames
        std::optional<std::uint64_t> seed;
        bool softwareRenderer = false;  // draw with the engine's software renderer and copy it to the canvas
    };

    explicit WebApp(Options options);
    ~WebApp();

    // The one app of the page.
    static WebApp* Instance();
    // Runs one animation frame.
    void Frame();
    // Queues one driver command line; its answer goes to Module.vxCommandDone(id, ok, text).
    void Command(int id, std::string line);
    // The page became hidden (0), visible (1) or is closing (2).
    void Lifecycle(int what);

private:
    struct Pending {
        int id = 0;
        DriverCommand command;
        int framesLeft = -1;  // frames N: real frames still to run
        double until = -1;    // wait S: the game time it ends at
    };

    bool Start(std::string& error);
    void FitCanvas(bool force);
    void RunCommands();
    // Runs a command that finishes at once; "" on success, else why not.
    std::string Execute(const DriverCommand& command, std::string& out);
    void Draw();
    void NoteFrameTime(double ms);
    std::string FrameTimes();
    void Done(int id, bool ok, const std::string& text);
    // Answers every queued command with the reason the game stopped.
    void FailWaitingCommands();

    Options options_;
    enum class Phase { WaitingForStorage, Running, Failed } phase_ = Phase::WaitingForStorage;
    std::string failure_;  // why the game stopped, once it has
    double startedAt_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Texture* softwareTexture_ = nullptr;
    std::unique_ptr<Stage> stage_;
    std::unique_ptr<engine::ViewRenderer> renderer_;
    std::unique_ptr<engine::SoftwareTarget> software_;
    std::unique_ptr<engine::SdlInput> input_;
    std::unique_ptr<BingoGameHost> host_;
    std::shared_ptr<engine::ManualClock> clock_;
    std::uint64_t clockListener_ = 0;
    engine::CanvasFit fit_;
    double cssWidth_ = 0, cssHeight_ = 0, ratio_ = 0;
    engine::PageLifecycle lifecycle_;
    std::deque<Pending> commands_;
    double lastFrame_ = 0;
    double fillSum_ = 0, fillMax_ = 0;  // frames' fill in canvases since the last `frametimes`
    int fillFrames_ = 0;
    int lastDraws_ = 0;  // images and texts the last frame drew
    int lastCalls_ = 0;  // draw calls the last frame handed the renderer (one a batch on the GPU path)
    double presentAt_ = 0;   // when this frame's draw ended and its present began
    bool profiling_ = false;  // the page asked for the frame's parts as performance measures
    bool readySent_ = false;
    bool storageNoticeShown_ = false;
    bool saveFailureShown_ = false;
    std::vector<float> frameTimes_;  // script time of the last frames, in ms (a ring)
    std::size_t frameTimeNext_ = 0;
    std::size_t frameTimeCount_ = 0;
    float frameTimeMax_ = 0;
};

}  // namespace app

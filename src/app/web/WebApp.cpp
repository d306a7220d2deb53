/*
 * Runs the game inside a browser page, where the page drives the loop by calling in for frames,
 * lifecycle events and text commands. Storage loading begins in the constructor, and Frame holds
 * back Start until that settles or a time limit passes, so commands sent early sit in a queue.
 * After that a frame goes through canvas fitting, input, the stage update, queued commands and
 * drawing, in that order, so a command sees the state just updated and its effects can show in the
 * same picture. Drawing takes one of two paths, on the GPU or into a CPU surface copied to a
 * texture, chosen once in Start. A failure in Start or in the stage update is final: the phase
 * becomes Failed, waiting commands are answered with the reason and the loop is cancelled.
 */
#include "app/web/WebApp.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/DeviceDriverCommands.h"
#include "app/DriverCommands.h"
#include "app/DriverViews.h"
#include "core/GameManager.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/audio/AudioBackend.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/TemplateLibrary.h"
#include "engine/ui/Text.h"
#include "engine/web/browser/BrowserStorage.h"
#include "engine/web/browser/FontFetch.h"
#include "ui/LanguageManager.h"

namespace app {
namespace {

// Set by the constructor and cleared by the destructor, so Instance() gives null outside the
// object's life and callers must check for it.
WebApp* instance = nullptr;

// Frames longer than this (a tab in the background, a debugger stop) count as this long.
constexpr double kMaxFrameSeconds = 0.25;
// The longest the game waits for IndexedDB to read the save in before it starts without storage.
constexpr double kStorageWaitMs = 5000;
// Frame times kept for the `frametimes` command.
constexpr std::size_t kFrameTimeWindow = 600;

// clang-format off
EM_JS(void, vx_page_ready, (), {
    if (typeof Module.vxReady === 'function') { try { Module.vxReady(); } catch (e) { console.error(e); } }
});
// The page's handler is optional. What it throws is caught here and logged, so a faulty handler
// does not unwind through the C++ frame that sent the answer.
EM_JS(void, vx_page_command_done, (int id, int ok, const char* text), {
    if (typeof Module.vxCommandDone === 'function') {
        // The text is copied into a JS string during the call, so the C++ buffer need not outlive
        // it.
        try { Module.vxCommandDone(id, ok, UTF8ToString(text)); } catch (e) { console.error(e); }
    }
});
// The parts of each frame as performance measures, for the page's profiler (`?profile` in the address): only
// then, since measures pile up in the page until it clears them.
EM_JS(int, vx_page_profiling, (), { return Module.vxProfile ? 1 : 0; });
// Start and end are in milliseconds on the emscripten_get_now time base, which in a page is that
// of performance.now(), as performance.measure expects.
EM_JS(void, vx_page_measure, (const char* name, double start, double end), {
    performance.measure(UTF8ToString(name), { start: start, end: end });
});
// clang-format on

}  // namespace

// The options are moved into options_, so the body must read options_ and not the parameter. The
// window, the stage and the host wait for Start.
WebApp::WebApp(Options options)
    : options_(std::move(options)),
      lifecycle_({[this](bool focused) {
                      // Lifecycle events can come before Start has made the host; they are then
                      // dropped here.
                      if (host_) host_->OnFocusChanged(focused);
                  },
                  [this](bool paused) {
                      if (host_) host_->OnPauseChanged(paused);
                  }}) {
    instance = this;
    frameTimes_.assign(kFrameTimeWindow, 0.0f);
    // Frame measures the storage wait from this moment, so it is taken before
    // BrowserStorage::Start below.
    startedAt_ = emscripten_get_now();
    if (options_.seed) engine::Random::Shared().Seed(*options_.seed);
    // A start time that does not parse leaves clock_ null and no manual clock installed; the clock
    // command then refuses to run.
    if (!options_.now.empty()) {
        if (const auto start = engine::DateTime::ParseIso(options_.now)) {
            clock_ = std::make_shared<engine::ManualClock>(*start);
            engine::Clock::Install(clock_);
            // Unscaled frame time moves the manual clock, so it goes on while the game's time
            // scale is 0. The listener holds its own shared pointer and does not depend on this
            // object for the clock.
            clockListener_ = engine::FrameLoop::Main().AddListener(
                [c = clock_](const engine::FrameClock& frame) { c->Advance(frame.UnscaledDeltaTime()); });
        }
    }
    engine::BrowserStorage::Start();
    profiling_ = vx_page_profiling() != 0;
}

WebApp::~WebApp() {
    // The listener exists only when a manual clock was installed, hence the check.
    if (clockListener_) engine::FrameLoop::Main().RemoveListener(clockListener_);
    instance = nullptr;
}

WebApp* WebApp::Instance() { return instance; }

// Called by Frame once storage has settled. On false, error holds the reason and Frame stops the
// game for good; an exception thrown from here is treated the same way.
bool WebApp::Start(std::string& error) {
    InstallHeadlessDevice();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the display: ") + SDL_GetError();
        return false;
    }
    // These three values are what FitCanvas compares against on later frames, so they must be set
    // along with the first fit.
    emscripten_get_element_css_size("#canvas", &cssWidth_, &cssHeight_);
    ratio_ = emscripten_get_device_pixel_ratio();
    fit_ = engine::CanvasFit::For(cssWidth_, cssHeight_, ratio_);
    // SDL asks for a 16-bit depth buffer by default; the 2D renderer never uses one, and on a phone it is
    // 10 MB of GPU memory at 1080 x 2400 that the browser clears every frame.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // The window's units are the canvas's buffer pixels; the page's CSS gives the element its size.
    window_ = SDL_CreateWindow("Vexoria Bingo", 0, 0, fit_.pixelWidth, fit_.pixelHeight, 0);
    if (!window_) {
        error = std::string("cannot open the canvas: ") + SDL_GetError();
        return false;
    }
    emscripten_set_canvas_element_size("#canvas", fit_.pixelWidth, fit_.pixelHeight);
    // With vsync SDL keeps emscripten's loop on animation frames; without it SDL switches the loop to
    // setImmediate, which runs frames as fast as the CPU allows, unsynced with the display.
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated renderer the option is switched on as well, so the code below takes
    // the software path. When the option was set from the start, an accelerated renderer may still
    // put the finished picture on the canvas.
    if (!sdl_) {
        engine::Log::Warn("no WebGL renderer ({}), drawing in software", SDL_GetError());
        options_.softwareRenderer = true;
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl_) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        return false;
    }
    stage_ = std::make_unique<Stage>(fit_.pixelWidth, fit_.pixelHeight);
    // Exactly one of software_ and renderer_ is set from here on. The rest of the class tests
    // software_ to pick the renderer.
    if (options_.softwareRenderer) {
        software_ = std::make_unique<engine::SoftwareTarget>(fit_.pixelWidth, fit_.pixelHeight);
    } else {
        renderer_ = std::make_unique<engine::ViewRenderer>(sdl_);
        renderer_->SetMetrics(stage_->Metrics());
    }
    engine::ViewRenderer& renderer = software_ ? software_->Renderer() : *renderer_;
    renderer.PrewarmInstancesOf(engine::ui::TemplateLibrary::Shared());
    input_ = std::make_unique<engine::SdlInput>(stage_->Pointer());
    // Input needs both the stage's metrics and the buffer size to place pointer events; FitCanvas
    // repeats this call after a size change.
    input_->SetWindow(stage_->Metrics(), fit_.pixelWidth, fit_.pixelHeight);

    HostContext context;
    context.language = options_.language;
    context.metrics = stage_->Metrics();
    context.headless = false;
    // Two files of this size at most (the current one and the rotated one) beside the record.
    context.maxEventFileBytes = 128 * 1024;
    // The renderer is looked up when the function runs, not captured, because FitCanvas replaces
    // software_ with a new object on a resize.
    context.setTextLanguage = [this](std::string_view code, std::string& why) {
        engine::ViewRenderer& r = software_ ? software_->Renderer() : *renderer_;
        if (!engine::FontFetch::Needed(code)) return r.SetLanguage(code, &why);
        // Latin letters meanwhile; the language's own font takes over once it has arrived.
        if (!r.SetLanguage("en", &why)) return false;
        // The code is copied into a string because the view passed in may be gone when the font
        // arrives. True is returned before that, so success here means the text can be drawn, not
        // that the final font is in place.
        engine::FontFetch::Start(code, [this, wanted = std::string(code)](bool ok) {
            engine::ViewRenderer& now = software_ ? software_->Renderer() : *renderer_;
            std::string ignored;
            if (ok && !now.SetLanguage(wanted, &ignored)) engine::Log::Warn("font for {}: {}", wanted, ignored);
        });
        return true;
    };
    // A font fetched on demand (the fallback family a name needs, a bold face): every text is set anew with it.
    engine::FontFetch::SetArrivalHook([this] {
        engine::ViewRenderer& now = software_ ? software_->Renderer() : *renderer_;
        const std::string language = now.Language();
        std::string why;
        if (!now.SetLanguage(language, &why)) engine::Log::Warn("fonts for {}: {}", language, why);
    });
    // A language whose font comes on demand starts in Latin letters; the game's own language pick fetches it.
    const std::string first =
        options_.language.empty() || engine::FontFetch::Needed(options_.language) ? "en" : options_.language;
    // A renderer needs a language before the host starts and builds its views; a failure here ends
    // Start with the renderer's own reason.
    if (!renderer.SetLanguage(first, &error)) return false;
    host_ = std::make_unique<BingoGameHost>();
    if (!host_->Start(stage_->Root(), context, error)) return false;

    engine::BrowserStorage::SetFailureHook([this](const std::string&) {
        // With no GameManager the failure is passed over without setting the flag, so a later one
        // can still show the tip. Once shown, it does not come back for this object's life.
        if (saveFailureShown_ || !Out_Module::GameManager::Instance) return;
        saveFailureShown_ = true;
        Out_Module::GameManager::Instance->ShowTip(
            Out_Module::LanguageManager::GetMultiLanguageByArea(Out_Module::LanguageAreaEnum::Tip_SaveFailed), 4);
    });
    return true;
}

// Brings the buffer, stage, renderer and input to the canvas's present size. Frame calls it
// unforced every time, and forced when SDL reports a resize, which redoes the work even if the
// numbers match.
void WebApp::FitCanvas(bool force) {
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    const double ratio = emscripten_get_device_pixel_ratio();
    // The usual way out: nothing changed since the last frame, so nothing is reallocated.
    if (!force && w == cssWidth_ && h == cssHeight_ && ratio == ratio_) return;
    cssWidth_ = w;
    cssHeight_ = h;
    ratio_ = ratio;
    const engine::CanvasFit fit = engine::CanvasFit::For(w, h, ratio);
    // The page's size or ratio may change and still give the same fit; the new values are
    // remembered but the buffers are kept.
    if (fit == fit_ && !force) return;
    fit_ = fit;
    SDL_SetWindowSize(window_, fit_.pixelWidth, fit_.pixelHeight);
    emscripten_set_canvas_element_size("#canvas", fit_.pixelWidth, fit_.pixelHeight);
    stage_->Resize(fit_.pixelWidth, fit_.pixelHeight);
    if (software_) {
        // The software target is made for one size, so it is replaced. The new one has no language
        // yet and takes the game's current one.
        software_ = std::make_unique<engine::SoftwareTarget>(fit_.pixelWidth, fit_.pixelHeight);
        std::string ignored;
        software_->Renderer().SetLanguage(Out_Module::LanguageManager::GetFontLanguageCode(), &ignored);
        // Dropped because it has the old size; Draw makes a new one when it finds null.
        if (softwareTexture_) SDL_DestroyTexture(softwareTexture_);
        softwareTexture_ = nullptr;
    } else {
        renderer_->SetMetrics(stage_->Metrics());
    }
    // Left out, pointer positions would still be mapped with the old size and taps would land in
    // the wrong place.
    input_->SetWindow(stage_->Metrics(), fit_.pixelWidth, fit_.pixelHeight);
    if (host_) host_->OnCanvasResized(stage_->Metrics());
}

// One turn of the page's loop. It returns early while storage is loading, and the first turn past
// that starts the game and carries on to draw a frame.
void WebApp::Frame() {
    if (phase_ == Phase::Failed) return;
    if (phase_ == Phase::WaitingForStorage) {
        // Any state but Loading ends the wait, failure included. With startedAt_ at 1000 ms and
        // storage still loading, the game starts at the first frame from 6000 ms on.
        if (engine::BrowserStorage::Current() == engine::BrowserStorage::State::Loading &&
            emscripten_get_now() - startedAt_ < kStorageWaitMs)
            return;
        std::string error;
        bool ok = false;
        try {
            ok = Start(error);
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (!ok) {
            phase_ = Phase::Failed;
            // Set before FailWaitingCommands, which sends this text; Command also gives it to
            // whatever arrives later.
            failure_ = "the game could not start: " + error;
            std::fprintf(stderr, "vexoria-bingo: %s\n", error.c_str());
            FailWaitingCommands();
            emscripten_cancel_main_loop();
            return;
        }
        phase_ = Phase::Running;
        // Taken after Start, so the time spent loading does not count as the first frame's step.
        lastFrame_ = emscripten_get_now();
    }
    const double begin = emscripten_get_now();
    FitCanvas(false);
    SDL_Event event;
    // The queue is emptied before the stage update, so input that has arrived acts in this frame.
    while (SDL_PollEvent(&event)) {
        switch (input_->Handle(event)) {
            // The page's own visibility events drive saving; SDL's copies of them would save twice.
            case engine::AppEvent::Resized: FitCanvas(true); break;
            default: break;
        }
    }
    // Milliseconds become seconds, with a cap: after 2 s in the background the game moves on by
    // 0.25 s, while a 16 ms frame gives 0.016.
    const double dt = std::min(kMaxFrameSeconds, (begin - lastFrame_) / 1000.0);
    lastFrame_ = begin;
    try {
        stage_->Frame(dt);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vexoria-bingo: the game failed: %s\n", e.what());
        phase_ = Phase::Failed;
        failure_ = std::string("the game failed: ") + e.what();
        FailWaitingCommands();
        emscripten_cancel_main_loop();
        return;
    }
    RunCommands();
    const double drawAt = emscripten_get_now();
    Draw();
    const double end = emscripten_get_now();
    // This is the work from the start of the frame to the end of presenting, not the gap between
    // two frames.
    NoteFrameTime(end - begin);
    {
        // The frame's fill in whole canvases (what a software GL pays for per pixel; overdraw counts).
        const engine::ViewRenderer& r = software_ ? software_->Renderer() : *renderer_;
        // On a 540 x 960 canvas, 1,036,800 pixels drawn over 518,400 gives 2.0 screens. The floor
        // of 1 avoids dividing by zero on an empty canvas.
        const double screens = static_cast<double>(r.LastStats().pixels) /
                               std::max(1.0, static_cast<double>(fit_.pixelWidth) * fit_.pixelHeight);
        fillSum_ += screens;
        ++fillFrames_;
        fillMax_ = std::max(fillMax_, screens);
        lastDraws_ = r.LastStats().images + r.LastStats().texts;
        lastCalls_ = r.LastStats().drawCalls;
    }
    if (profiling_) {
        vx_page_measure("vx update", begin, drawAt);
        // Draw sets presentAt_ between rendering and presenting, so these measures must come after
        // it.
        vx_page_measure("vx draw", drawAt, presentAt_);
        vx_page_measure("vx present", presentAt_, end);
    }
    // The page hears that the game is ready once the first frame has been drawn, not when Start
    // returns.
    if (!readySent_) {
        readySent_ = true;
        vx_page_ready();
        // Covers storage that failed as well as storage still loading when the wait ran out.
        if (engine::BrowserStorage::Current() != engine::BrowserStorage::State::Ready && !storageNoticeShown_ &&
            Out_Module::GameManager::Instance) {
            storageNoticeShown_ = true;
            Out_Module::GameManager::Instance->ShowTip(
                Out_Module::LanguageManager::GetMultiLanguageByArea(Out_Module::LanguageAreaEnum::Tip_StorageUnavailable), 5);
        }
    }
}

void WebApp::Draw() {
    if (!software_) {
        renderer_->Render(stage_->Root());
        presentAt_ = emscripten_get_now();
        SDL_RenderPresent(sdl_);
        return;
    }
    // Set on every draw because FitCanvas makes a new target without giving it the metrics.
    software_->Renderer().SetMetrics(stage_->Metrics());
    software_->Renderer().Render(stage_->Root());
    presentAt_ = emscripten_get_now();
    SDL_Surface* surface = software_->Surface();
    // Made on first use and after a resize, in the surface's own pixel format, so the upload below
    // needs no conversion.
    if (!softwareTexture_)
        softwareTexture_ = SDL_CreateTexture(sdl_, surface->format->format, SDL_TEXTUREACCESS_STREAMING, surface->w,
                                             surface->h);
    SDL_UpdateTexture(softwareTexture_, nullptr, surface->pixels, surface->pitch);
    SDL_RenderCopy(sdl_, softwareTexture_, nullptr, nullptr);
    SDL_RenderPresent(sdl_);
}

// A ring of fixed size: with 600 slots, the 601st time overwrites slot 0 and the count stays at
// 600.
void WebApp::NoteFrameTime(double ms) {
    frameTimes_[frameTimeNext_] = static_cast<float>(ms);
    frameTimeNext_ = (frameTimeNext_ + 1) % frameTimes_.size();
    frameTimeCount_ = std::min(frameTimeCount_ + 1, frameTimes_.size());
    frameTimeMax_ = std::max(frameTimeMax_, static_cast<float>(ms));
}

// Answers with statistics since the previous call, then clears them. With no frames in between,
// the answer holds just a frame count of 0.
std::string WebApp::FrameTimes() {
    std::vector<float> times(frameTimes_.begin(), frameTimes_.begin() + static_cast<long>(frameTimeCount_));
    // Until the ring is full, the next slot equals the count and the copy above is right. Order
    // does not matter, as the times are sorted below.
    if (frameTimeNext_ < frameTimeCount_)  // the ring wrapped: take the kept frames in any order
        times.assign(frameTimes_.begin(), frameTimes_.end());
    nlohmann::ordered_json out;
    out["frames"] = times.size();
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        out["median_ms"] = times[times.size() / 2];
        // With 600 times the median is index 300 and this is index 570 of the sorted list; with a
        // single time both are index 0.
        out["p95_ms"] = times[std::min(times.size() - 1, times.size() * 95 / 100)];
        out["max_ms"] = times.back();
        // Rounded to two decimals: a mean of 1.237 screens is reported as 1.24.
        out["fill_screens_mean"] = std::round(fillSum_ / std::max(1, fillFrames_) * 100) / 100;
        out["fill_screens_max"] = std::round(fillMax_ * 100) / 100;
        out["draws"] = lastDraws_;
        out["draw_calls"] = lastCalls_;
    }
    fillSum_ = 0;
    fillMax_ = 0;
    fillFrames_ = 0;
    // Each call measures from here on.
    frameTimeCount_ = 0;
    frameTimeNext_ = 0;
    frameTimeMax_ = 0;
    return out.dump();
}

void WebApp::Done(int id, bool ok, const std::string& text) {
    std::string t = text;
    // Execute ends its output with a newline, which the page does not need: "true\n" is sent as
    // "true". One newline at most is removed.
    if (!t.empty() && t.back() == '\n') t.pop_back();
    vx_page_command_done(id, ok ? 1 : 0, t.c_str());
}

void WebApp::FailWaitingCommands() {
    while (!commands_.empty()) {
        const int id = commands_.front().id;
        commands_.pop_front();
        Done(id, false, failure_);
    }
}

// Takes a line from the page and answers through Done with the same id, at once or in a later
// frame. Before the game runs, valid commands are queued for the first frame.
void WebApp::Command(int id, std::string line) {
    if (phase_ == Phase::Failed) {
        Done(id, false, failure_);
        return;
    }
    // Answered ahead of the queue, even while storage is loading, so it can be read during a long
    // wait.
    if (line.rfind("frametimes", 0) == 0) {
        Done(id, true, FrameTimes());
        return;
    }
    // Parsed before queueing, so a malformed line is refused at once instead of after the commands
    // ahead of it.
    const ParsedLine parsed = ParseDriverLine(line);
    if (!parsed.error.empty()) {
        Done(id, false, parsed.error);
        return;
    }
    // A line with neither a command nor an error still gets an answer, so the page is not left
    // waiting for its id.
    if (!parsed.command) {
        Done(id, true, "");
        return;
    }
    Pending p;
    p.id = id;
    p.command = *parsed.command;
    commands_.push_back(std::move(p));
    // Commands that need no frame answer at once when nothing waits before them.
    if (phase_ == Phase::Running) RunCommands();
}

// Works from the front of the queue and stops at the first frames or wait command that is not
// finished, so queued commands keep their order.
void WebApp::RunCommands() {
    using K = DriverCommand::Kind;
    while (!commands_.empty()) {
        Pending& p = commands_.front();
        if (p.command.kind == K::Frames) {
            if (p.framesLeft < 0) {
                p.framesLeft = p.command.frames;
                return;  // counted from the next frame on
            }
            if (--p.framesLeft > 0) return;
            Done(p.id, true, "");
            commands_.pop_front();
            continue;
        }
        if (p.command.kind == K::Wait) {
            auto& clock = engine::FrameLoop::Main().Clock();
            if (p.until < 0) {
                // A wait at time scale 0 could not end and would hold up everything behind it, so
                // it fails instead. A wait of 0 seconds is allowed and finishes in this pass.
                if (p.command.seconds > 0 && clock.TimeScale() <= 0) {
                    Done(p.id, false, "game time is stopped (time scale 0)");
                    commands_.pop_front();
                    continue;
                }
                // The deadline is in game time: a wait of 1.5 begun at 12.0 ends at 13.5. A
                // negative value marks a wait that has not begun.
                p.until = clock.Time() + p.command.seconds;
            }
            // The small margin absorbs rounding in summed frame steps, which might otherwise fall
            // just short and cost an extra frame.
            if (clock.Time() + 1e-9 < p.until) return;
            Done(p.id, true, "");
            commands_.pop_front();
            continue;
        }
        std::string out;
        std::string error;
        try {
            error = Execute(p.command, out);
        } catch (const std::exception& e) {
            error = std::string("the game failed: ") + e.what();
        }
        // The id is copied because p refers to the element about to be removed. Removal comes
        // before the answer, so this command is no longer queued when the page's handler runs.
        const int id = p.id;
        commands_.pop_front();
        if (error.empty()) Done(id, true, out);
        else Done(id, false, error);
    }
}

// Returns an empty string on success and the reason otherwise. Output is collected in a stream and
// reaches text at the end, so the early returns leave text untouched.
std::string WebApp::Execute(const DriverCommand& c, std::string& text) {
    using K = DriverCommand::Kind;
    if (!host_) return "the game has not started";
    std::ostringstream out;
    std::string error;
    switch (c.kind) {
        case K::Click:
        case K::Clickable: {
            // The same hit test a finger's tap gets, as in the headless driver: a covered button is not reached.
            std::string why = host_->ClickBlocked(ParseViewAddress(c.argument).panel);
            engine::ui::PointerInput::TapCheck check;
            if (why.empty()) {
                engine::ui::View* view = ResolveDriverView(*host_, c.argument, why);
                if (view) why = engine::ui::PointerInput::WhyNotTappable(*view, c.argument, &check);
                // When another view takes the hit, the panel it belongs to is added in brackets,
                // which tells a script what is in the way.
                if (view && !why.empty() && check.hit)
                    if (const std::string cover = host_->PanelNameOf(*check.hit); !cover.empty())
                        why += " (" + cover + ")";
            }
            // Clickable turns whatever reason was found into "false" and succeeds, while Click
            // reports the same reason as its error.
            if (c.kind == K::Clickable) {
                out << (why.empty() ? "true" : "false") << "\n";
                break;
            }
            if (!why.empty()) return why;
            // Taps the point the check worked out, so the tap goes where the test was made.
            stage_->Pointer().Tap(check.point);
            break;
        }
        // A raw tap at the given position, without the checks a click gets.
        case K::Tap: stage_->Pointer().Tap({c.x, c.y}); break;
        case K::Text: {
            engine::ui::View* view = ResolveDriverView(*host_, c.argument, error);
            if (!view) return error;
            const auto* t = view->Get<engine::ui::Text>();
            if (!t) return "\"" + c.argument + "\" has no text";
            // Written as a JSON string, so quotes and line breaks in the text are escaped and the
            // answer stays on one line.
            out << nlohmann::json(t->GetText()).dump() << "\n";
            break;
        }
        case K::Where: {
            engine::ui::View* view = ResolveDriverView(*host_, c.argument, error);
            if (!view) return error;
            out << DriverViewBox(*view, stage_->Metrics()).dump() << "\n";
            break;
        }
        case K::Shown: {
            const auto shown = host_->IsShown(c.argument);
            // An empty result means the name is unknown, which is an error; a known panel that is
            // hidden answers "false".
            if (!shown) return "\"" + c.argument + "\" is not a panel type";
            out << (*shown ? "true" : "false") << "\n";
            break;
        }
        case K::Panels: out << nlohmann::json(host_->VisiblePanels()).dump() << "\n"; break;
        case K::Record: {
            const auto record = host_->RecordJson();
            if (!record) {
                out << "null\n";
                break;
            }
            // Parsed with exceptions off, so bad JSON shows as a discarded value. The ordered type
            // keeps the record's key order while dump() puts it on one line.
            const auto parsed = nlohmann::ordered_json::parse(*record, nullptr, false);
            if (parsed.is_discarded()) return "the player record is not valid JSON";
            out << parsed.dump() << "\n";
            break;
        }
        case K::Clock:
            if (!clock_) return "the clock moves only when the page was started with --now";
            // Moves the wall clock the game reads, without running frames or advancing the frame
            // loop's time.
            clock_->Advance(c.seconds);
            break;
        // Goes straight to the host and not through lifecycle_.
        case K::Focus: host_->OnFocusChanged(c.flag); break;
        case K::Pause: host_->OnPauseChanged(c.flag); break;
        case K::Screenshot: return "screenshot is not available in the browser; take the page's own";
        case K::Quit: return "a page cannot quit; close the tab";
        // May fill both the output and the error; RunCommands then sends just the error.
        case K::Game: error = DriverCommands::Run(c, out); break;
        case K::Frames:
        // RunCommands deals with these two kinds itself, so they do not get this far.
        case K::Wait: break;
    }
    text = out.str();
    return error;
}

// Passes the page's event code to lifecycle_, which was given the host's focus and pause calls in
// the constructor.
void WebApp::Lifecycle(int what) { lifecycle_.Handle(what); }

}  // namespace app

/*
 * Chooses and runs one of the program's three modes: a preview picture, a scripted headless run or
 * the game window. RunApp settles the language, resources, seed, size and start time first,
 * because the modes depend on them, and then hands over to one mode and returns its exit status.
 * Preview is tested before headless, so it wins when both are asked for. A headless run builds its
 * own stage and drawing target and drives the host from a script, while the window mode leaves
 * that work to RunWindow.
 */
#include "app/App.h"

#include <SDL2/SDL.h>
#include <fontconfig/fontconfig.h>

#include <fstream>
#include <iostream>
#include <memory>

#include "app/DeviceDriverCommands.h"
#include "app/HeadlessDriver.h"
#include "app/Stage.h"
#include "app/WindowLoop.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/ViewRenderer.h"
#include "engine/ui/TemplateLibrary.h"
#include "engine/ui/UiSystem.h"
#include "ui/LanguageManager.h"

namespace app {
namespace {

// Returns the status as well as printing, so a caller can stop with one return statement. Unusable
// options end with 2 here; Failure below ends with 1.
int SetupError(const std::string& message) {
    std::cerr << "vexoria-bingo: " << message << "\n";
    return kExitSetupError;
}

int Failure(const std::string& message) {
    std::cerr << "vexoria-bingo: " << message << "\n";
    return 1;
}

// Moves a manual clock with the real duration of every frame the loop runs.
class FrameDrivenClock {
public:
    // The listener holds its own share of the clock, so the clock stays valid for as long as the
    // listener is registered. From a start of 12:00:00, sixty frames of 1/60 second bring it to
    // about 12:00:01.
    explicit FrameDrivenClock(std::shared_ptr<engine::ManualClock> clock) : clock_(std::move(clock)) {
        engine::Clock::Install(clock_);
        id_ = engine::FrameLoop::Main().AddListener(
            [c = clock_](const engine::FrameClock& frame) { c->Advance(frame.UnscaledDeltaTime()); });
    }
    ~FrameDrivenClock() {
        engine::FrameLoop::Main().RemoveListener(id_);
        engine::Clock::Install(nullptr);
    }

private:
    std::shared_ptr<engine::ManualClock> clock_;
    std::uint64_t id_ = 0;
};

HostContext BaseContext(const AppOptions& o) {
    HostContext context;
    context.dataDir = o.dataDir;
    context.language = o.language;
    context.openUrl = o.openUrl;
    return context;
}

int RunHeadless(const AppOptions& o, GameHost& host, engine::DateTime start, int width, int height) {
    if (o.script.empty()) return SetupError("--headless needs --script FILE (or - for standard input)");
    std::ifstream file;
    if (o.script != "-") {
        std::error_code ec;
        // Some systems let a folder be opened as a file and fail only on reading, so folders are
        // refused by name first. With the error code a missing path does not throw; it gives false
        // and is caught by the open below.
        if (std::filesystem::is_directory(o.script, ec))
            return SetupError("--script names a folder, not a script file: " + o.script);
        file.open(o.script);
        if (!file) return Failure("cannot read the script " + o.script);
    }
    // Binds to one of two streams without copying; the file object is declared outside the branch
    // so that it lives until the script has run.
    std::istream& script = o.script == "-" ? std::cin : file;
    InstallQuitSignalHandlers();
    InstallHeadlessDevice();

    Stage stage(width, height);
    engine::SoftwareTarget target(width, height);
    target.Renderer().PrewarmInstancesOf(engine::ui::TemplateLibrary::Shared());
    UseRasterDiskCache(target.Renderer(), o.dataDir);
    std::string error;
    if (!target.Renderer().SetLanguage(o.language.empty() ? "en" : o.language, &error)) return Failure(error);
    HostContext context = BaseContext(o);
    context.metrics = stage.Metrics();
    context.headless = true;
    // Refers to the local target, so the host must not call this after RunHeadless returns.
    context.setTextLanguage = [&target](std::string_view code, std::string& why) {
        return target.Renderer().SetLanguage(code, &why);
    };
    // The driver's clock is installed first, so the game starts at the --now time.
    HeadlessDriver driver(stage, host, target, start, std::cout, std::cerr);
    // A start can fail in two ways: a false result ends with the status the host chooses, an
    // exception with 1.
    try {
        if (!host.Start(stage.Root(), context, error)) {
            std::cerr << "vexoria-bingo: " << error << "\n";
            return host.StartFailureStatus();
        }
    } catch (const std::exception& e) {
        return Failure(std::string("the game failed to start: ") + e.what());
    }
    // Comes after the start has succeeded, so a failed start returns before cache writes are
    // allowed.
    AllowRasterCacheWrites(target.Renderer());
    return driver.Run(script);
}

}  // namespace

// Uses the returned text as the result: a setup error or a template exception becomes the message,
// and an empty string means the picture was saved.
std::string RenderPreview(std::string_view templatePath, const std::string& outFile, int width, int height,
                          const std::string& language) {
    Stage stage(width, height);
    engine::SoftwareTarget target(width, height);
    std::string error;
    if (!target.Renderer().SetLanguage(language.empty() ? "en" : language, &error)) return error;
    try {
        engine::ui::TemplateLibrary::Shared().Instantiate(templatePath, stage.Root());
    } catch (const std::exception& e) {
        return e.what();
    }
    // One update without time passing: layout groups arrange and animators take their first pose.
    engine::ui::UiSystem::Update(stage.Root(), 0);
    engine::ui::UiSystem::LayoutAll(stage.Root());
    // Drawing has to follow the update and layout, or the picture would show views before they are
    // arranged.
    target.Renderer().Render(stage.Root());
    if (!target.SavePng(outFile, error)) return error;
    return {};
}

int RunApp(const AppOptions& asked, const char* executable, GameHost& host) {
    // Works on a copy because the options are const and an unsupported language is replaced; later
    // steps must read this copy, not the original.
    AppOptions o = asked;
    if (!o.language.empty() && !Out_Module::LanguageManager::SupportsLanguageCode(o.language)) {
        // As for a device set to a language the game does not have.
        std::cerr << "vexoria-bingo: warning: the game has no texts in \"" << o.language << "\"; using English (en)\n";
        engine::Log::Warn("language \"{}\" is not one of the game's; using English (en)", o.language);
        o.language = "en";
    }
    // Fontconfig and SDL keep process-wide state until told to let go; letting go at exit keeps leak checkers
    // to real leaks.
    struct LibraryRelease {
        // Runs on each return from here on, early errors included. Locals are destroyed in reverse
        // order, so those declared later, such as the driven clock, are gone before the libraries
        // are released.
        ~LibraryRelease() {
            SDL_Quit();
            FcFini();
        }
    } releaseLibraries;
    // Before anything is written anywhere (the save folder included).
    if (!engine::Resources::Locate(o.resourcesDir, executable ? executable : "")) {
        // A folder named by the user and a failed automatic search need different advice, though
        // both end with the setup status.
        if (!o.resourcesDir.empty())
            return SetupError("the resources folder " + o.resourcesDir + " does not exist or holds no game resources");
        return SetupError("cannot find the game's resources folder; pass --resources DIR");
    }
    engine::ViewRenderer::InstallSpriteSizeProvider();
    // Tests whether a seed was given, not its value, so --seed 0 still seeds the generator.
    if (o.seed) engine::Random::Shared().Seed(*o.seed);

    std::optional<std::pair<int, int>> size;
    if (!o.size.empty()) {
        // "540x960" becomes the pair 540 and 960. Parsing comes before the mode is chosen, so a
        // bad size stops any mode with the setup status.
        size = ParseSize(o.size);
        if (!size) return SetupError("--size must be WxH in pixels, for example 540x960");
    }

    if (!o.preview.empty()) {
        if (o.out.empty()) return SetupError("--preview needs --out FILE.png");
        // Without --size a preview is 1080 by 1920 pixels, while a headless run uses 540 by 960.
        const auto [w, h] = size.value_or(std::make_pair(1080, 1920));
        const std::string error = RenderPreview(o.preview, o.out, w, h, o.language);
        return error.empty() ? 0 : Failure(error);
    }

    std::shared_ptr<engine::ManualClock> clock;
    if (!o.now.empty()) {
        const auto start = engine::DateTime::ParseIso(o.now);
        if (!start) return SetupError("--now must be \"YYYY-MM-DD HH:MM:SS\"");
        clock = std::make_shared<engine::ManualClock>(*start);
    }

    if (o.headless) {
        const auto [w, h] = size.value_or(std::make_pair(540, 960));
        // Only the start time is passed on, since the headless driver installs its own clock;
        // without --now the run starts at the system time.
        const engine::DateTime start = clock ? clock->Now() : engine::SystemClock().Now();
        return RunHeadless(o, host, start, w, h);
    }

    std::unique_ptr<FrameDrivenClock> driven;
    // Kept in this scope so that the clock stays installed until RunWindow has returned.
    if (clock) driven = std::make_unique<FrameDrivenClock>(clock);
    WindowOptions window;
    // Without --size the window keeps the default width and height of WindowOptions.
    if (size) std::tie(window.width, window.height) = *size;
    window.language = o.language;
    window.maxFrames = o.quitAfterFrames;
    return RunWindow(host, BaseContext(o), window);
}

}  // namespace app

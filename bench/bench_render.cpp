#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameServices.h"
#include "engine/Resources.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/ViewRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"

#include "support/CountingAllocator.h"

using vxtest::gAllocations;

namespace {

using engine::ui::View;

// A 1080 x 1920 canvas with 300 sprites (a grid of balls, buttons and bars, some rotated or filled) and
// 100 short texts.
std::unique_ptr<View> BuildScene() {
    auto root = std::make_unique<View>("Canvas");
    root->SetPivot({0, 0});
    root->SetAnchoredPosition({0, 0});
    root->SetSize({1080, 1920});
    const char* sprites[] = {"Ball", "Button", "Bar"};
    for (int i = 0; i < 300; ++i) {
        View& v = root->CreateChild("Sprite" + std::to_string(i));
        v.SetAnchor({0, 0});
        v.SetAnchoredPosition({60.0f + static_cast<float>(i % 15) * 70, 80.0f + static_cast<float>(i / 15) * 90});
        auto& image = v.Add<engine::ui::Image>();
        image.SetSprite("Demo", sprites[i % 3]);
        // Sprites at their own aspect, about 90 units across, as panels lay them out.
        const auto natural = image.NaturalSize();
        v.SetSize(natural * (90.0f / std::max(natural.x, natural.y)));
        image.SetColor({1, 0.5f + 0.5f * static_cast<float>(i % 2), 1, 1});
        if (i % 10 == 0) v.SetRotation(30);
        if (i % 7 == 0) {
            image.SetType(engine::ui::ImageType::Filled);
            image.SetFillMethod(engine::ui::FillMethod::Horizontal);
            image.SetFillAmount(0.6f);
        }
    }
    for (int i = 0; i < 100; ++i) {
        View& v = root->CreateChild("Text" + std::to_string(i));
        v.SetAnchor({0, 0});
        v.SetSize({200, 50});
        v.SetAnchoredPosition({120.0f + static_cast<float>(i % 5) * 210, 100.0f + static_cast<float>(i / 5) * 90});
        auto& text = v.Add<engine::ui::Text>();
        text.SetText("Gold " + std::to_string(i * 125));
        text.SetFontSize(36);
        text.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    }
    return root;
}

void BM_SoftwareFrame_540x960_300Sprites_100Texts(benchmark::State& state) {
    engine::Resources::SetRoot(VX_SOURCE_RESOURCES);
    engine::ViewRenderer::InstallSpriteSizeProvider();
    engine::SoftwareTarget target(540, 960);
    target.Renderer().SetLanguage("en");
    auto scene = BuildScene();
    // Warm the caches: the first frame rasterises and lays out everything.
    target.Renderer().Render(*scene);
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = gAllocations.load();
        target.Renderer().Render(*scene);
        allocations += gAllocations.load() - before;
        benchmark::DoNotOptimize(target.Surface()->pixels);
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["images"] = target.Renderer().LastStats().images;
    state.counters["texts"] = target.Renderer().LastStats().texts;
}
BENCHMARK(BM_SoftwareFrame_540x960_300Sprites_100Texts)->Unit(benchmark::kMillisecond);

// The video driver, the SDL renderer and, for OpenGL, the GL renderer: a machine without a GPU may still
// offer an "accelerated" renderer that draws through a software GL (llvmpipe), and the label shows it.
std::string RendererLabel(const SDL_RendererInfo& info) {
    std::string label = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    label += std::string(label.empty() ? "" : " ") + (info.name ? info.name : "");
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    if (info.name && std::string_view(info.name).starts_with("opengl"))
        if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* name = get(kGlRenderer)) label += std::string(": ") + reinterpret_cast<const char*>(name);
    return label;
}

// The same frame through a GPU (accelerated) renderer on a hidden window, when the machine has one.
void BM_GpuFrame_540x960_300Sprites_100Texts(benchmark::State& state) {
    engine::Resources::SetRoot(VX_SOURCE_RESOURCES);
    engine::ViewRenderer::InstallSpriteSizeProvider();
    // Without a Wayland session SDL's probe for one can only fail, and libwayland says so on stderr; it is
    // left out then, so the run stays quiet. A driver chosen in SDL_VIDEODRIVER is left alone.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("WAYLAND_SOCKET") &&
        !std::getenv("XDG_RUNTIME_DIR"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM,offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video device");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!sdl) {
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        state.SkipWithError("no GPU renderer");
        return;
    }
    {
        engine::ViewRenderer renderer(sdl);
        renderer.SetMetrics(engine::CanvasMetrics::ForPixels(540, 960));
        renderer.SetLanguage("en");
        auto scene = BuildScene();
        renderer.Render(*scene);
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(sdl, &info);
        state.SetLabel(RendererLabel(info));
        for (auto _ : state) {
            renderer.Render(*scene);
            SDL_RenderFlush(sdl);
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
BENCHMARK(BM_GpuFrame_540x960_300Sprites_100Texts)->Unit(benchmark::kMillisecond);

}  // namespace

// ---- The real game's home screen, drawn by the headless software renderer ----
#include <chrono>
#include <filesystem>

#include "app/BingoGameHost.h"
#include "bingo/CardGenerate.h"
#include "app/Stage.h"
#include "app/WindowLoop.h"
#include "ads/AnalyticsSink.h"
#include "config/ConfigManager.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/SaveManager.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"
#include "ui/PanelRegistry.h"
#include "ui/SpriteManager.h"
#include "engine/Clock.h"
#include "engine/JsonMapper.h"
#include "engine/SqliteKeyValueStore.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/ui/TemplateLibrary.h"
#include "ui/UIManager.h"

namespace {

// Who opens the game: a returning player sees the home screen itself; a new player sees the new-player
// gift over it (a dimmed screen, the gift's plate and its turning rays).
enum class Player { Returning, New };

// The game started on a 540 x 960 stage with a throw-away save, as the headless driver runs it.
struct RenderedGame {
    // `disk`: the rasters of earlier games in this process are kept in a raster cache on disk, as a launch
    // after another finds them.
    explicit RenderedGame(Player player = Player::Returning, int width = 540, int height = 960, bool disk = false)
        : stage{width, height}, target{width, height} {
        // Each game starts as a new process would: the one record, panels and caches of an earlier game in
        // this process are let go first.
        Out_Module::GameServices::ResetForTests();
        engine::Resources::SetRoot(VX_SOURCE_RESOURCES);
        engine::ViewRenderer::InstallSpriteSizeProvider();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        const engine::DateTime start = engine::DateTime::FromCivil(2024, 5, 10, 12, 0, 0);
        if (player == Player::Returning) {
            // Past the tutorial and the gift, back the next day.
            Out_Module::SaveData record = Out_Module::SaveData::Created(start.AddDays(-1));
            record.guideStep = 5;
            record.hasGetNewPlayerReward = true;
            record.hasFirstGetExtraReward = {true, true, true};
            engine::SqliteKeyValueStore(dataDir / "player.db")
                .Set(Out_Module::SaveManager::SaveKey, engine::JsonMapper::Serialize(record));
        }
        clock = std::make_shared<engine::ManualClock>(start);
        engine::Clock::Install(clock);
        target.Renderer().SetLanguage("en");
        // As the game's loops do.
        target.Renderer().PrewarmInstancesOf(engine::ui::TemplateLibrary::Shared());
        if (disk) app::UseRasterDiskCache(target.Renderer(), RasterHome());
        app::HostContext context;
        context.dataDir = dataDir;
        context.language = "en";
        context.metrics = stage.Metrics();
        context.headless = true;
        std::string error;
        if (!host.Start(stage.Root(), context, error)) throw std::runtime_error(error);
        app::AllowRasterCacheWrites(target.Renderer());
    }
    // The folder holding the disk cache of the games made with `disk` (its rasters/ folder).
    static std::filesystem::path RasterHome() {
        return std::filesystem::temp_directory_path() / "vx_bench_render_raster_home";
    }
    // Empties the disk cache: the next game is a first launch.
    static void ForgetRasters() { std::filesystem::remove_all(RasterHome()); }
    ~RenderedGame() {
        engine::Clock::Install(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    void Frame() {
        clock->Advance(1.0 / 60.0);
        stage.Frame(1.0 / 60.0);
    }
    // Runs frames until the home screen shows, drawing now and then as the loading screen would be.
    void RunToHome() {
        for (int frame = 0; !Out_Module::UIManager::PanelShow(Out_Module::PanelType::MainPanel); ++frame) {
            Frame();
            if (frame % 30 == 0 && !Out_Module::UIManager::PanelShow(Out_Module::PanelType::MainPanel)) Render();
        }
    }
    // Runs frames as the window does (update, draw, then the warm-ups) until the home screen shows; the
    // time of the frame that showed it, and the slowest frame before it in `slowestBefore`.
    double RunToHomeDrawingEveryFrame(double& slowestBefore) {
        slowestBefore = 0;
        for (;;) {
            const auto start = std::chrono::steady_clock::now();
            Frame();
            target.Renderer().Render(stage.Root());
            target.Renderer().WarmUp(app::kWarmUpSecondsPerFrame);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (Out_Module::UIManager::PanelShow(Out_Module::PanelType::MainPanel)) return seconds;
            slowestBefore = std::max(slowestBefore, seconds);
        }
    }
    double Render() {
        const auto start = std::chrono::steady_clock::now();
        target.Renderer().Render(stage.Root());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "vx_bench_render_game";
    std::shared_ptr<engine::ManualClock> clock;
    app::Stage stage;
    engine::SoftwareTarget target;
    app::BingoGameHost host;
};

// Each iteration runs a frame and times its draw (manual time); the slowest draw is reported.
void TimeFramesAndDraws(benchmark::State& state, RenderedGame& game) {
    double slowest = 0;
    for (auto _ : state) {
        game.Frame();
        const double seconds = game.Render();
        slowest = std::max(slowest, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["slowest_ms"] = slowest * 1000;
}

// The home screen at rest, drawn again with warm caches.
void BM_HomeScreenRender(benchmark::State& state) {
    RenderedGame game;
    game.RunToHome();
    for (int i = 0; i < 600; ++i) game.Frame();
    game.Render();
    for (auto _ : state) {
        game.Render();
        benchmark::DoNotOptimize(game.target.Surface()->pixels);
    }
}
BENCHMARK(BM_HomeScreenRender)->Unit(benchmark::kMillisecond);

// The draw calls a GPU gets for the home screen at rest at the browser test's 1080 x 2400, counted on the
// software renderer with the GPU path (atlas and batches) turned on: `draw_calls` against `items` (what it
// would take one call each). The time is the draw's on that path.
void BM_HomeScreenDrawCalls_1080x2400(benchmark::State& state) {
    RenderedGame game(Player::Returning, 1080, 2400);
    game.target.Renderer().SetGpuPath(true);
    game.RunToHome();
    for (int i = 0; i < 600; ++i) game.Frame();
    game.Render();
    for (auto _ : state) game.Render();
    const auto& stats = game.target.Renderer().LastStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["items"] = stats.images + stats.texts;
    state.counters["atlas_pages"] = static_cast<double>(game.target.Renderer().Atlas()->Pages());
}
BENCHMARK(BM_HomeScreenDrawCalls_1080x2400)->Unit(benchmark::kMillisecond);

// The same for a running four-card play started from that home screen, every frame drawn from the start as
// the window draws them (what the loading, the home screen and the play's start left in the atlas is there).
void BM_FourCardPlayDrawCalls_1080x2400(benchmark::State& state) {
    RenderedGame game(Player::Returning, 1080, 2400);
    game.target.Renderer().SetGpuPath(true);
    for (int frame = 0; !Out_Module::UIManager::PanelShow(Out_Module::PanelType::MainPanel); ++frame) {
        game.Frame();
        game.Render();
    }
    for (int i = 0; i < 120; ++i) {
        game.Frame();
        game.Render();
    }
    Out_Module::UIManager::SendMessageToPanel(Out_Module::PanelType::MainPanel, Out_Module::PanelType::MainMenu, {0, 4});
    for (int i = 0; i < 60 * 20; ++i) {
        game.Frame();
        game.Render();
    }
    if (Out_Module::CardGenerate::gameState != Out_Module::GameState::Playing) {
        state.SkipWithError("the play did not start");
        return;
    }
    for (auto _ : state) {
        game.Frame();
        game.Render();
    }
    const auto& stats = game.target.Renderer().LastStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["items"] = stats.images + stats.texts;
    state.counters["atlas_pages"] = static_cast<double>(game.target.Renderer().Atlas()->Pages());
}
BENCHMARK(BM_FourCardPlayDrawCalls_1080x2400)->Unit(benchmark::kMillisecond)->Iterations(120);

// A frame and a draw of the home screen while its animations run (the time is the draw's); the slowest
// draw and the rasterisations a draw are counted.
void BM_HomeScreenAnimatedRender(benchmark::State& state) {
    RenderedGame game;
    game.RunToHome();
    game.Render();
    const auto rastersBefore = game.target.Renderer().Sprites().Rasterisations();
    TimeFramesAndDraws(state, game);
    state.counters["rasters_per_draw"] =
        static_cast<double>(game.target.Renderer().Sprites().Rasterisations() - rastersBefore) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_HomeScreenAnimatedRender)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

// The first draw of the home screen once loading ends, in a new game each time.
void BM_HomeScreenFirstRender(benchmark::State& state) {
    for (auto _ : state) {
        RenderedGame game;
        game.RunToHome();
        state.SetIterationTime(game.Render());
    }
}
BENCHMARK(BM_HomeScreenFirstRender)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The frame in which loading ends and the home screen shows (update, draw and warm-ups, as the window runs
// it), in a new game each time; the slowest loading frame before it is `slowest_loading_ms`.
// `disk`: 0 no raster cache on disk; 1 a first launch with it (empty each time); 2 a second launch (filled by
// an untimed launch before).
void BM_LoadingEndFrame(benchmark::State& state) {
    const Player player = state.range(0) == 0 ? Player::Returning : Player::New;
    const int width = static_cast<int>(state.range(1)), height = width * 16 / 9;
    const int disk = static_cast<int>(state.range(2));
    double slowestLoading = 0, rasters = 0;
    RenderedGame::ForgetRasters();
    if (disk == 2) {
        RenderedGame earlier(player, width, height, true);
        double ignored = 0;
        earlier.RunToHomeDrawingEveryFrame(ignored);
    }
    for (auto _ : state) {
        if (disk == 1) RenderedGame::ForgetRasters();
        RenderedGame game(player, width, height, disk != 0);
        double slowestBefore = 0;
        state.SetIterationTime(game.RunToHomeDrawingEveryFrame(slowestBefore));
        slowestLoading = std::max(slowestLoading, slowestBefore);
        rasters += static_cast<double>(game.target.Renderer().Sprites().Rasterisations());
    }
    RenderedGame::ForgetRasters();
    state.counters["slowest_loading_ms"] = slowestLoading * 1000;
    state.counters["rasterised"] = rasters / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LoadingEndFrame)
    ->ArgNames({"new", "width", "disk"})
    ->ArgsProduct({{0, 1}, {540, 1080}, {0, 1, 2}})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// A panel's first opening on the home screen with the software renderer attached (540 x 960): the frame that
// opens it (update and draw, its sprites rasterised) minus the frame after it, in a new game each time.
// `disk`: 1 with the raster cache on disk filled by an earlier, untimed launch that opened the panel.
void BM_FirstOpenRendered(benchmark::State& state) {
    const auto panel = static_cast<Out_Module::PanelType>(state.range(0));
    const bool disk = state.range(1) != 0;
    const std::vector<int> args = panel == Out_Module::PanelType::GamePanel ? std::vector<int>{4} : std::vector<int>{};
    double rasters = 0;
    std::size_t lastBytes = 0, lastWaiting = 0;
    RenderedGame::ForgetRasters();
    if (disk) {
        RenderedGame earlier(Player::Returning, 540, 960, true);
        earlier.RunToHome();
        earlier.Render();
        Out_Module::UIManager::ShowPanel(panel, Out_Module::PanelType::MainMenu, args);
        for (int i = 0; i < 2; ++i) {
            earlier.Frame();
            earlier.Render();
        }
    }
    for (auto _ : state) {
        RenderedGame game(Player::Returning, 540, 960, disk);
        game.RunToHome();
        // The home screen idles for four seconds as the window runs it (warm-ups after each draw).
        for (int i = 0; i < 240; ++i) {
            game.Frame();
            game.Render();
            game.target.Renderer().WarmUp(app::kWarmUpSecondsPerFrame);
        }
        lastBytes = game.target.Renderer().Sprites().Bytes();
        lastWaiting = game.target.Renderer().PendingWarmUps();
        const auto before = game.target.Renderer().Sprites().Rasterisations();
        const auto start = std::chrono::steady_clock::now();
        Out_Module::UIManager::ShowPanel(panel, Out_Module::PanelType::MainMenu, args);
        game.Frame();
        game.Render();
        const double first = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        rasters += static_cast<double>(game.target.Renderer().Sprites().Rasterisations() - before);
        const auto next = std::chrono::steady_clock::now();
        game.Frame();
        game.Render();
        const double second = std::chrono::duration<double>(std::chrono::steady_clock::now() - next).count();
        state.SetIterationTime(std::max(0.0, first - second));
    }
    RenderedGame::ForgetRasters();
    state.counters["rasters"] = rasters / static_cast<double>(state.iterations());
    state.counters["sprite_mb"] = static_cast<double>(lastBytes) / (1 << 20);
    state.counters["waiting"] = static_cast<double>(lastWaiting);
}
BENCHMARK(BM_FirstOpenRendered)
    ->ArgNames({"panel", "disk"})
    ->ArgsProduct({{static_cast<int>(Out_Module::PanelType::GamePanel), static_cast<int>(Out_Module::PanelType::WheelPanel),
                    static_cast<int>(Out_Module::PanelType::Friend)},
                   {0, 1}})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// A new player's first minutes: the gift over the home screen, its rays turning (the time is the draw's).
void BM_NewPlayerGiftRender(benchmark::State& state) {
    RenderedGame game(Player::New);
    game.RunToHome();
    // The gift comes up once the menu's entrance has played.
    for (int i = 0; i < 600; ++i) game.Frame();
    game.Render();
    TimeFramesAndDraws(state, game);
}
BENCHMARK(BM_NewPlayerGiftRender)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

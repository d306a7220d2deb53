#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/GameServices.h"
#include "bingo/BingoPanels.h"
#include "bingo/CardGenerate.h"
#include "bingo/Card_Item.h"
#include "config/ConfigManager.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/SaveManager.h"
#include "engine/BuildInfo.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/JsonMapper.h"
#include "engine/Log.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/audio/AudioBackend.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/ViewRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "screens/ScreenPanels.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"
#include "ui/UIManager.h"

#include "support/CountingAllocator.h"

using vxtest::gAllocations;

namespace {
using namespace Out_Module;

constexpr double kFrame = 1.0 / 60.0;

// The game with its home screens and the game panel on a design canvas, for a returning player (past the
// tutorial, every extra reward seen) in pack A. Plays start the way the main menu starts them.
struct PlayGame {
    PlayGame() {
        engine::Log::SetEnabled(false);
        engine::Resources::SetRoot(VX_SOURCE_RESOURCES);
        engine::Audio::UseSilent();
        engine::Settings::SetForTests({});
        engine::Random::Shared().Seed(42);
        clock = std::make_shared<engine::ManualClock>(engine::DateTime::FromCivil(2024, 5, 10, 12, 0, 0));
        engine::Clock::Install(clock);
        auto data = SaveData::Created(clock->Now());
        data.installVersion = engine::build::kVersion;
        data.hasGetNewPlayerReward = true;
        data.guideStep = 5;
        data.hasFirstGetExtraReward = {true, true, true};
        data.cardNum = 1000;
        store.Set(SaveManager::SaveKey, engine::JsonMapper::Serialize(data));
        Out_Module::GameServices::ResetForTests();
        SaveManager::SetStore(&store);
        LanguageManager::SetLanguageOverride("en");
        LanguageManager::Init();
        menu = &canvas.Root().CreateChild("MenuRoot");
        base = &canvas.Root().CreateChild("BasePanelRoot");
        pop = &canvas.Root().CreateChild("PopPanelRoot");
        // The menu draws above the game panel, as in the app.
        base->SetAsFirstSibling();
        for (auto* layer : {menu, base, pop}) layer->StretchToParent();
        hook = std::make_unique<engine::ui::UiSystem::FrameHook>(canvas.Root());
        RegisterScreenPanels();
        RegisterBingoPanels();
        game = std::make_unique<GameManager>();
        UIManager::Init(*menu, *base, *pop);
        UIManager::ShowPanel(PanelType::MainMenu, PanelType::System, {});
    }
    ~PlayGame() {
        game.reset();
        Out_Module::GameServices::ResetForTests();
        engine::Clock::Install(nullptr);
    }
    void Frame() {
        clock->Advance(kFrame);
        engine::FrameLoop::Main().Advance(kFrame);
    }
    // A new play of n cards, run until its balls roll.
    void StartPlay(int n) {
        if (UIManager::PanelShow(PanelType::GamePanel)) UIManager::HidePanel(*UIManager::panelGo[PanelType::GamePanel].Get());
        // The first play goes through the menu's transition, which leaves the menu in its in-game look.
        if (!CardGenerate::Instance) UIManager::SendMessageToPanel(PanelType::MainPanel, PanelType::MainMenu, {0, n});
        else UIManager::ShowPanel(PanelType::GamePanel, PanelType::MainMenu, {n});
        for (int i = 0; i < 600 && CardGenerate::gameState != GameState::Playing; ++i) Frame();
        if (CardGenerate::gameState != GameState::Playing) std::abort();
    }
    // True while the play calls balls (not yet at its end).
    static bool Running() {
        return CardGenerate::gameState == GameState::Playing && UIManager::PanelShow(PanelType::GamePanel);
    }
    // Taps every called, closed cell as the player would.
    static void Daub() {
        auto& play = *CardGenerate::Instance;
        for (std::size_t p = 0; p < play.all_panel_cardItem_Datas.size(); ++p)
            for (std::size_t x = 0; x < 5; ++x)
                for (std::size_t y = 0; y < 5; ++y) {
                    const auto& cell = play.all_panel_cardItem_Datas[p][x][y];
                    if (cell.hasOpen) continue;
                    const auto& called = play.hasShowBallNums;
                    if (std::find(called.begin(), called.end(), cell.num) == called.end()) continue;
                    play.all_panel_cardItems[p][x][y]->button.Click();
                }
    }
    // The wheel after a line, its spins taken at once (as the wheel reports when it hides): the play goes on.
    static bool TakeWheel() {
        if (!UIManager::PanelShow(PanelType::WheelPanel)) return false;
        CardGenerate::BingoCount = 0;
        UIManager::HidePanel(*UIManager::panelGo[PanelType::WheelPanel].Get());
        UIManager::AfterGetBingoWheelReward();
        return true;
    }
    // Plays whole four-card plays, daubing, so that every clip, sprite and pool the play uses is warm.
    void WarmUp(int plays) {
        // Every spoken number, not only those the warm-up plays happen to call.
        for (int n = 1; n <= 75; ++n) AudioManager::PlayBallNum(n);
        for (int k = 0; k < plays; ++k) {
            StartPlay(4);
            for (int i = 0; i < 60 * 200 && Running(); ++i) {
                Frame();
                if (i % 30 == 0) Daub();
                TakeWheel();
            }
        }
    }

    engine::MemoryKeyValueStore store;
    std::shared_ptr<engine::ManualClock> clock;
    engine::ui::Canvas canvas;
    engine::ui::View* menu = nullptr;
    engine::ui::View* base = nullptr;
    engine::ui::View* pop = nullptr;
    std::unique_ptr<engine::ui::UiSystem::FrameHook> hook;
    std::unique_ptr<GameManager> game;
};

// One frame of a running four-card play, update only: ball timer and calls, the strip, the meter, the cells'
// animations, the menu over it. With `daub` the player taps every called number once a ball (cell pop-ups,
// meter fills and flights, lines and their pauses).
void PlayFrames(benchmark::State& state, bool daub) {
    PlayGame game;
    game.WarmUp(3);
    game.StartPlay(4);
    long long allocations = 0;
    long long frames = 0;
    long long restarts = 0;
    std::size_t called = CardGenerate::Instance->hasShowBallNums.size();
    for (auto _ : state) {
        if (!PlayGame::Running()) {
            state.PauseTiming();
            game.StartPlay(4);
            called = CardGenerate::Instance->hasShowBallNums.size();
            ++restarts;
            state.ResumeTiming();
        }
        if (UIManager::PanelShow(PanelType::WheelPanel)) {
            state.PauseTiming();
            PlayGame::TakeWheel();
            state.ResumeTiming();
        }
        const long long before = gAllocations.load();
        game.Frame();
        if (daub && CardGenerate::Instance->hasShowBallNums.size() != called) {
            called = CardGenerate::Instance->hasShowBallNums.size();
            PlayGame::Daub();
        }
        allocations += gAllocations.load() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    state.counters["plays"] = benchmark::Counter(static_cast<double>(restarts));
}

void BM_FourCardPlayFrame(benchmark::State& state) { PlayFrames(state, false); }
void BM_FourCardPlayFrameDaubing(benchmark::State& state) { PlayFrames(state, true); }
BENCHMARK(BM_FourCardPlayFrame)->Iterations(6000);
BENCHMARK(BM_FourCardPlayFrameDaubing)->Iterations(6000);

// The four-card game screen (under the menu) drawn by the software renderer at 540 x 960, some cells daubed.
void BM_FourCardScreenRender_540x960(benchmark::State& state) {
    PlayGame game;
    game.StartPlay(4);
    for (int i = 0; i < 60 * 30; ++i) {
        game.Frame();
        if (i % 120 == 0) PlayGame::Daub();
    }
    engine::ViewRenderer::InstallSpriteSizeProvider();
    engine::SoftwareTarget target(540, 960);
    target.Renderer().SetLanguage("en");
    // The first frame rasterises every sprite and text.
    target.Renderer().Render(game.canvas.Root());
    for (auto _ : state) {
        target.Renderer().Render(game.canvas.Root());
        benchmark::DoNotOptimize(target.Surface()->pixels);
    }
}
BENCHMARK(BM_FourCardScreenRender_540x960)->Unit(benchmark::kMillisecond);

// The draw calls a GPU gets for the running four-card screen at the browser test's 1080 x 2400, counted on the
// software renderer with the GPU path (atlas and batches) turned on: `draw_calls` against `items` (what it
// would take one call each). The time is the draw's on that path.
void BM_FourCardScreenDrawCalls_1080x2400(benchmark::State& state) {
    PlayGame game;
    engine::ViewRenderer::InstallSpriteSizeProvider();
    engine::SoftwareTarget target(1080, 2400);
    target.Renderer().SetLanguage("en");
    target.Renderer().SetGpuPath(true);
    // Drawn every frame from the first play on, as the window draws: what earlier screens left in the atlas
    // is there too.
    for (int play = 0; play < 2; ++play) {
        game.StartPlay(4);
        for (int i = 0; i < 60 * 30; ++i) {
            game.Frame();
            target.Renderer().Render(game.canvas.Root());
            if (i % 120 == 0) PlayGame::Daub();
        }
    }
    for (auto _ : state) target.Renderer().Render(game.canvas.Root());
    const auto& stats = target.Renderer().LastStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["items"] = stats.images + stats.texts;
    state.counters["atlas_pages"] = static_cast<double>(target.Renderer().Atlas()->Pages());
}
BENCHMARK(BM_FourCardScreenDrawCalls_1080x2400)->Unit(benchmark::kMillisecond);

// The frames of a line's celebration in a four-card play (its cells lit in turn, the banner and its confetti,
// the banner going), each updated and drawn in software at 540 x 960; the time is the frame's (update and
// draw). A line every 100 frames: rows 0, 1 and 3 of each card in turn, then a new play (the wheel each line
// opens is taken outside the timing). The first line warms the banner's rasters and the first frames of a
// play draw its new numbers: neither is counted.
void BM_FourCardLineCelebrationFrame(benchmark::State& state) {
    PlayGame game;
    game.WarmUp(2);
    // The warm-up's plays leave the key boxes open over the play; the player has closed them.
    const auto closeKeyBoxes = [] {
        if (!UIManager::PanelShow(PanelType::DrawBoxPanel)) return;
        UIManager::HidePanel(*UIManager::panelGo[PanelType::DrawBoxPanel].Get());
        GameManager::SaveData().key = 0;
    };
    closeKeyBoxes();
    engine::ViewRenderer::InstallSpriteSizeProvider();
    engine::SoftwareTarget target(540, 960);
    target.Renderer().SetLanguage("en");
    std::vector<double> updates, draws, traceDraws, bannerDraws, afterDraws;
    for (auto* v : {&updates, &draws, &traceDraws, &bannerDraws, &afterDraws}) v->reserve(1 << 16);
    double slowest = 0;
    long long allocations = 0, counted = 0, lines = 0, tapAllocations = 0, taps = 0;
    int frameOfLine = 100;
    int line = 12;
    constexpr int kRows[] = {0, 1, 3};
    for (auto _ : state) {
        if (frameOfLine >= 100) {
            if (line >= 12) {
                game.StartPlay(4);
                line = 0;
            }
            const auto card = static_cast<std::size_t>(line / 3);
            const auto row = static_cast<std::size_t>(kRows[line % 3]);
            // Four cells of the row opened and their effects over, untimed; the fifth completes the line.
            state.PauseTiming();
            for (std::size_t x = 0; x < 4; ++x) CardGenerate::Instance->all_panel_cardItems[card][x][row]->ForceBingo();
            for (int i = 0; i < 90; ++i) game.Frame();
            state.ResumeTiming();
            // The tap that completes the line starts its steps and the cells' flights (in play it falls in a
            // frame); counted apart, once the first line has warmed what a line makes.
            const long long beforeTap = gAllocations.load();
            CardGenerate::Instance->all_panel_cardItems[card][4][row]->ForceBingo();
            if (lines > 1) {
                tapAllocations += gAllocations.load() - beforeTap;
                ++taps;
            }
            ++line;
            ++lines;
            frameOfLine = 0;
        }
        if (UIManager::PanelShow(PanelType::WheelPanel)) PlayGame::TakeWheel();
        closeKeyBoxes();
        const long long before = gAllocations.load();
        const auto t0 = std::chrono::steady_clock::now();
        game.Frame();
        const auto t1 = std::chrono::steady_clock::now();
        target.Renderer().Render(game.canvas.Root());
        const auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(target.Surface()->pixels);
        const double update = std::chrono::duration<double>(t1 - t0).count();
        const double draw = std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(update + draw);
        const bool warm = lines > 1 && !(line == 1 && frameOfLine < 3);
        ++frameOfLine;
        if (!warm) continue;
        allocations += gAllocations.load() - before;
        ++counted;
        updates.push_back(update);
        draws.push_back(draw);
        (frameOfLine <= 24 ? traceDraws : frameOfLine <= 80 ? bannerDraws : afterDraws).push_back(draw);
        slowest = std::max(slowest, update + draw);
    }
    const auto median = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    state.counters["update_us"] = benchmark::Counter(median(updates) * 1e6);
    state.counters["draw_ms"] = benchmark::Counter(median(draws) * 1e3);
    // The draw by stage: the cells lighting, the banner, the card clear again.
    state.counters["trace_ms"] = benchmark::Counter(median(traceDraws) * 1e3);
    state.counters["banner_ms"] = benchmark::Counter(median(bannerDraws) * 1e3);
    state.counters["clear_ms"] = benchmark::Counter(median(afterDraws) * 1e3);
    state.counters["slowest_ms"] = benchmark::Counter(slowest * 1e3);
    state.counters["lines"] = benchmark::Counter(static_cast<double>(lines));
    state.counters["allocs_per_frame"] =
        benchmark::Counter(counted ? static_cast<double>(allocations) / static_cast<double>(counted) : 0.0);
    state.counters["allocs_per_tap"] =
        benchmark::Counter(taps ? static_cast<double>(tapAllocations) / static_cast<double>(taps) : 0.0);
}
BENCHMARK(BM_FourCardLineCelebrationFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2400);

// Starting a four-card play on a panel that has held one: the play's data and the generator, every cell
// initialised again, and the first ball called; the ready-go wait between them is skipped.
void BM_StartFourCardPlayOnABuiltPanel(benchmark::State& state) {
    PlayGame game;
    game.WarmUp(1);
    for (auto _ : state) {
        state.PauseTiming();
        if (UIManager::PanelShow(PanelType::GamePanel)) UIManager::HidePanel(*UIManager::panelGo[PanelType::GamePanel].Get());
        state.ResumeTiming();
        UIManager::ShowPanel(PanelType::GamePanel, PanelType::MainMenu, {4});
        game.Frame();  // the cards and their data
        CardGenerate::Instance->OnShowAniamtionEnd();
        game.Frame();  // the ball view
        game.Frame();  // the first ball
        if (CardGenerate::Instance->hasShowBallNums.size() != 1) state.SkipWithError("the first ball was not called");
    }
}
BENCHMARK(BM_StartFourCardPlayOnABuiltPanel)->Unit(benchmark::kMicrosecond);

}  // namespace

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "bingo/BingoPanels.h"
#include "bingo/CardGenerate.h"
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
#include "rewards/Pop_GetSingleReward.h"
#include "rewards/Pop_MoreSpinPanel.h"
#include "rewards/Pop_SlotsPanel.h"
#include "rewards/Pop_WheelPanel.h"
#include "rewards/RewardPanels.h"
#include "screens/ScreenPanels.h"
#include "ui/LanguageManager.h"
#include "ui/UIManager.h"

#include "support/CountingAllocator.h"

using vxtest::gAllocations;

namespace {
using namespace Out_Module;

constexpr double kFrame = 1.0 / 60.0;

template <class T>
T& PanelOf(PanelType type) {
    return *UIManager::panelGo.at(type)->Get<T>();
}

// The game with its home screens, a four-card play and the wheel over it, for a returning player in pack A.
struct WheelGame {
    // `spin`: the play owes the wheel spins without end; without, the wheel rests (its glow still turns).
    explicit WheelGame(bool spin = true) {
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
        SaveManager::SetStore(&store);
        SaveManager::Reset();
        LanguageManager::SetLanguageOverride("en");
        LanguageManager::Init();
        menu = &canvas.Root().CreateChild("MenuRoot");
        base = &canvas.Root().CreateChild("BasePanelRoot");
        pop = &canvas.Root().CreateChild("PopPanelRoot");
        base->SetAsFirstSibling();
        for (auto* layer : {menu, base, pop}) layer->StretchToParent();
        hook = std::make_unique<engine::ui::UiSystem::FrameHook>(canvas.Root());
        RegisterScreenPanels();
        RegisterBingoPanels();
        RegisterRewardPanels();
        game = std::make_unique<GameManager>();
        UIManager::Init(*menu, *base, *pop);
        UIManager::ShowPanel(PanelType::MainMenu, PanelType::System, {});
        UIManager::SendMessageToPanel(PanelType::MainPanel, PanelType::MainMenu, {0, 4});
        for (int i = 0; i < 600 && CardGenerate::gameState != GameState::Playing; ++i) Frame();
        if (CardGenerate::gameState != GameState::Playing) std::abort();
        // A line's worth of spins without end, as the play opens the wheel.
        CardGenerate::Instance->Pause();
        CardGenerate::BingoCount = spin ? 1 << 30 : 0;
        UIManager::ShowPanel(PanelType::WheelPanel, PanelType::GamePanel, {});
    }
    ~WheelGame() {
        game.reset();
        UIManager::ResetForTests();
        SaveManager::Reset();
        SaveManager::SetStore(nullptr);
        GameManager::ResetStatics();
        CardGenerate::ResetStatics();
        EventManager::Clear();
        engine::Clock::Install(nullptr);
    }
    void Frame() {
        clock->Advance(kFrame);
        engine::FrameLoop::Main().Advance(kFrame);
    }
    static Pop_WheelPanel& Wheel() { return PanelOf<Pop_WheelPanel>(PanelType::WheelPanel); }
    // The player declines whatever the wheel handed out, so the next spin starts.
    static void Decline() {
        SaveData& data = GameManager::SaveData();
        data.key = 0;
        if (UIManager::PanelShow(PanelType::GetSingleRewardPanel))
            PanelOf<Pop_GetSingleReward>(PanelType::GetSingleRewardPanel).closeButton.Click();
        else if (UIManager::PanelShow(PanelType::SlotsPanel))
            PanelOf<Pop_SlotsPanel>(PanelType::SlotsPanel).closeButton.Click();
        else if (UIManager::PanelShow(PanelType::MoreSpinPanel))
            PanelOf<Pop_MoreSpinPanel>(PanelType::MoreSpinPanel).closeButton.Click();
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

// One frame with the wheel spinning over a paused four-card play (under the menu), update only: the spin
// and stop animations, the draw halfway, the settling turn, the lights and the glow. Each prize is declined
// outside the timing; the frame that hands a prize to its claim panel is timed but its allocations (the
// claim panel's showing) are not counted as a spin's.
void BM_WheelSpinFrameOverFourCardPlay(benchmark::State& state) {
    WheelGame game;
    // Warm: a dozen spins through every claim panel and both spin states.
    for (int spin = 0; spin < 12; ++spin) {
        for (int i = 0; i < 600 && !WheelGame::Wheel().AwaitingClaim(); ++i) game.Frame();
        WheelGame::Decline();
    }
    long long allocations = 0;
    long long frames = 0;
    long long spins = 0;
    for (auto _ : state) {
        if (WheelGame::Wheel().AwaitingClaim()) {
            state.PauseTiming();
            WheelGame::Decline();
            ++spins;
            state.ResumeTiming();
        }
        const long long before = gAllocations.load();
        game.Frame();
        if (!WheelGame::Wheel().AwaitingClaim()) {
            allocations += gAllocations.load() - before;
            ++frames;
        }
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    state.counters["spins"] = benchmark::Counter(static_cast<double>(spins));
}
BENCHMARK(BM_WheelSpinFrameOverFourCardPlay)->Iterations(3000);

// The software draw at 540 x 960 of a frame with the wheel turning over a paused four-card play under the
// menu (manual time: the draw's); frames waiting for a claim are not drawn. The slowest draw is reported.
void BM_WheelSpinRender_540x960(benchmark::State& state) {
    WheelGame game;
    engine::ViewRenderer::InstallSpriteSizeProvider();
    engine::SoftwareTarget target(540, 960);
    target.Renderer().SetLanguage("en");
    const auto draw = [&] {
        const auto start = std::chrono::steady_clock::now();
        target.Renderer().Render(game.canvas.Root());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // Warm: two spins drawn, so the caches hold what a spin draws.
    for (int spin = 0; spin < 2; ++spin) {
        for (int i = 0; i < 600 && !WheelGame::Wheel().AwaitingClaim(); ++i) {
            game.Frame();
            draw();
        }
        WheelGame::Decline();
    }
    double slowest = 0;
    const auto rastersBefore = target.Renderer().Sprites().Rasterisations();
    for (auto _ : state) {
        while (WheelGame::Wheel().AwaitingClaim()) {
            WheelGame::Decline();
            game.Frame();
        }
        game.Frame();
        const double seconds = draw();
        slowest = std::max(slowest, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["slowest_ms"] = slowest * 1000;
    state.counters["rasters_per_draw"] =
        static_cast<double>(target.Renderer().Sprites().Rasterisations() - rastersBefore) /
        static_cast<double>(state.iterations());
    state.counters["sprite_mb"] = static_cast<double>(target.Renderer().Sprites().Bytes()) / (1 << 20);
}
BENCHMARK(BM_WheelSpinRender_540x960)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

// The same draw with the wheel at rest as it shows when no spin is owed (its glow turning, its hub pulsing):
// what a turning wheel is held to (no more than this and a copy).
void BM_WheelStillRender_540x960(benchmark::State& state) {
    WheelGame game(false);
    engine::ViewRenderer::InstallSpriteSizeProvider();
    engine::SoftwareTarget target(540, 960);
    target.Renderer().SetLanguage("en");
    for (int i = 0; i < 120; ++i) {
        game.Frame();
        target.Renderer().Render(game.canvas.Root());
    }
    double slowest = 0;
    for (auto _ : state) {
        game.Frame();
        const auto start = std::chrono::steady_clock::now();
        target.Renderer().Render(game.canvas.Root());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        slowest = std::max(slowest, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["slowest_ms"] = slowest * 1000;
}
BENCHMARK(BM_WheelStillRender_540x960)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

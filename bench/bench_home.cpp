#include <benchmark/benchmark.h>

#include <memory>

#include "core/GameServices.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/StartupContext.h"
#include "core/SaveManager.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/audio/AudioBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "screens/Base_MainPanel.h"
#include "screens/ScreenPanels.h"
#include "ui/LanguageManager.h"
#include "ui/UIManager.h"

namespace {
using namespace Out_Module;

// The game started on a design canvas with the home screens registered, run up to `seconds` of game time.
struct HomeGame {
    explicit HomeGame(double seconds) {
        engine::Log::SetEnabled(false);
        engine::Resources::SetRoot(VX_SOURCE_RESOURCES);
        engine::Audio::UseSilent();
        engine::Settings::SetForTests({});
        clock = std::make_shared<engine::ManualClock>(engine::DateTime::FromCivil(2024, 5, 10, 12, 0, 0));
        engine::Clock::Install(clock);
        Out_Module::GameServices::ResetForTests();
        SaveManager::SetStore(&store);
        LanguageManager::SetLanguageOverride("en");
        menu = &canvas.Root().CreateChild("MenuRoot");
        base = &canvas.Root().CreateChild("BasePanelRoot");
        pop = &canvas.Root().CreateChild("PopPanelRoot");
        for (auto* layer : {menu, base, pop}) layer->StretchToParent();
        hook = std::make_unique<engine::ui::UiSystem::FrameHook>(canvas.Root());
        RegisterScreenPanels();
        game = std::make_unique<GameManager>();
        StartupContext context;
        context.initPanelLayers = [this] { UIManager::Init(*menu, *base, *pop); };
        game->Start(context);
        Run(seconds);
    }
    ~HomeGame() {
        game.reset();
        Out_Module::GameServices::ResetForTests();
        engine::Clock::Install(nullptr);
    }
    void Frame() {
        clock->Advance(1.0 / 60.0);
        engine::FrameLoop::Main().Advance(1.0 / 60.0);
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) Frame();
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

// One frame of the home screen at rest: menu and main panel animators, icon cycler, refill timer.
void BM_HomeScreenFrame(benchmark::State& state) {
    HomeGame home(7.0);
    for (auto _ : state) home.Frame();
}
BENCHMARK(BM_HomeScreenFrame);

// One frame of the loading bar in its slow half (no network: the bar runs for five more seconds).
void BM_LoadingFrame(benchmark::State& state) {
    auto home = std::make_unique<HomeGame>(0.6);
    int frames = 0;
    for (auto _ : state) {
        home->Frame();
        // The bar completes after about 300 slow frames; start a new launch before it does.
        if (++frames == 250) {
            state.PauseTiming();
            home.reset();
            home = std::make_unique<HomeGame>(0.6);
            frames = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_LoadingFrame);

// The refill timer's once-a-second countdown message to the main panel.
void BM_CountdownMessage(benchmark::State& state) {
    HomeGame home(7.0);
    int seconds = 600;
    for (auto _ : state) {
        UIManager::SendMessageToPanel(PanelType::System, PanelType::MainPanel, {seconds});
        if (--seconds == 0) seconds = 600;
    }
}
BENCHMARK(BM_CountdownMessage);

}  // namespace

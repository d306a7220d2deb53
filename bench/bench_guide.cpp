/*
 * Measures the tutorial's guide panel in three ways: asking for a step, running a frame while it
 * shows, and drawing it in software. GuideScene prepares a player record in an in-memory store,
 * resets the services, builds the panel layers and asks for the card step, so each benchmark
 * starts with the panel already showing. The panel is reached through the global UIManager, which
 * is why a GuideScene must be alive while Ask is called.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "core/GameServices.h"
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
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/audio/AudioBackend.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/ViewRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "screens/Pop_GuidePanel.h"
#include "screens/ScreenPanels.h"
#include "ui/LanguageManager.h"
#include "ui/UIManager.h"

#include "support/CountingAllocator.h"

using vxtest::gAllocations;

namespace {
using namespace Out_Module;

constexpr double kFrame = 1.0 / 60.0;

// The guide panel on a design canvas over a player at the tutorial's card step, with the game core behind it.
struct GuideScene {
    GuideScene() {
        engine::Log::SetEnabled(false);
        engine::Resources::SetRoot(VX_SOURCE_RESOURCES);
        engine::Audio::UseSilent();
        engine::Settings::SetForTests({});
        clock = std::make_shared<engine::ManualClock>(engine::DateTime::FromCivil(2024, 5, 10, 12, 0, 0));
        engine::Clock::Install(clock);
        auto data = SaveData::Created(clock->Now());
        data.installVersion = engine::build::kVersion;
        data.hasGetNewPlayerReward = true;
        data.guideStep = 3;
        // The record is serialised into the store before the store is handed to SaveManager, so a
        // load finds this player and not an empty store.
        store.Set(SaveManager::SaveKey, engine::JsonMapper::Serialize(data));
        Out_Module::GameServices::ResetForTests();
        SaveManager::SetStore(&store);
        LanguageManager::SetLanguageOverride("en");
        LanguageManager::Init();
        menu = &canvas.Root().CreateChild("MenuRoot");
        base = &canvas.Root().CreateChild("BasePanelRoot");
        pop = &canvas.Root().CreateChild("PopPanelRoot");
        for (auto* layer : {menu, base, pop}) layer->StretchToParent();
        hook = std::make_unique<engine::ui::UiSystem::FrameHook>(canvas.Root());
        // Panels must be registered and the layers handed over before Ask, which needs both to
        // show the guide.
        RegisterScreenPanels();
        UIManager::Init(*menu, *base, *pop);
        Ask("GameGuide_ClickCard");
        // Without the panel the benchmarks would still run and give figures for an empty scene, so
        // the process stops instead.
        if (!UIManager::PanelShow(PanelType::GuidePanel)) std::abort();
    }
    // The services are reset while the store and canvas are still alive; the members are destroyed
    // after this body.
    ~GuideScene() {
        Out_Module::GameServices::ResetForTests();
        engine::Clock::Install(nullptr);
    }
    static void Ask(const char* step) { UIManager::ShowGuidePanel(PanelType::GamePanel, {160, 1500}, {140, 130}, step); }
    void Frame() {
        clock->Advance(kFrame);
        engine::FrameLoop::Main().Advance(kFrame);
    }

    engine::MemoryKeyValueStore store;
    std::shared_ptr<engine::ManualClock> clock;
    engine::ui::Canvas canvas;
    engine::ui::View* menu = nullptr;
    engine::ui::View* base = nullptr;
    engine::ui::View* pop = nullptr;
    // Declared after the canvas, so it is destroyed before the root view it was given.
    std::unique_ptr<engine::ui::UiSystem::FrameHook> hook;
};

// Asking for a step on the guide panel already made: the hole, the pointer and its timers.
void BM_GuideStepShow(benchmark::State& state) {
    GuideScene scene;
    // No frame runs between the requests, so this is the cost of the call alone, repeated for a
    // step that is already showing.
    for (auto _ : state) GuideScene::Ask("GameGuide_ClickCard");
}
BENCHMARK(BM_GuideStepShow);

// One frame of a showing step: the cursor's swing and the layout pass; no heap allocation once warm.
void BM_GuideFrame(benchmark::State& state) {
    GuideScene scene;
    // Ten frames, a sixth of a second of game time, let first-use allocations happen before
    // counting starts.
    for (int i = 0; i < 10; ++i) scene.Frame();
    long long allocations = 0, frames = 0;
    for (auto _ : state) {
        const long long before = gAllocations.load();
        scene.Frame();
        allocations += gAllocations.load() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
}
BENCHMARK(BM_GuideFrame);

// Software render at 540 x 960 of the dark layer with its hole, the cursor and the hole's button.
void BM_GuideRender(benchmark::State& state) {
    GuideScene scene;
    // One frame runs first, so that the layout pass has been done before anything is drawn.
    scene.Frame();
    engine::SoftwareTarget target(540, 960);
    target.Renderer().SetMetrics(engine::CanvasMetrics::ForPixels(540, 960));
    // The call sits in an if and not in an assert, which would remove it together with the check
    // when NDEBUG is defined.
    if (!target.Renderer().SetLanguage("en")) std::abort();
    // An untimed first render keeps first-use work out of the figures. The loop then draws an
    // unchanged scene, since no frame advances between renders.
    target.Renderer().Render(scene.canvas.Root());
    for (auto _ : state) target.Renderer().Render(scene.canvas.Root());
}
BENCHMARK(BM_GuideRender);

}  // namespace

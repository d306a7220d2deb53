// Per-frame cost of a large view tree, and the cost of building trees from templates.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "engine/FrameLoop.h"
#include "engine/Resources.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TemplateLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include "support/CountingAllocator.h"

using vxtest::gAllocations;

namespace {

using namespace engine::ui;

// Builds one looping state of one second. Both tracks name the child "Icon", so the view carrying
// the Animator needs a child of that name for them to move anything.
std::shared_ptr<AnimatorController> Pulse() {
    auto c = std::make_shared<AnimatorController>();
    AnimationState s;
    s.name = "Pulse";
    s.duration = 1;
    s.loop = true;
    // The last key equals the first, so the scale returns to 1 before the loop restarts and does
    // not jump.
    s.tracks.push_back({"Icon", TrackProperty::Scale, {{0, {1, 1}}, {0.5f, {1.2f, 1.2f}, Easing::EaseInOut}, {1, {1, 1}}}});
    s.tracks.push_back({"Icon", TrackProperty::Alpha, {{0, {1, 0}}, {1, {0.5f, 0}}}});
    s.events.push_back({0.5f, "Beat"});
    c->states.push_back(s);
    return c;
}

// Never finishes: it counts once when first run and once more after each frame it awaits. The
// counter is held by reference across suspensions, so it must stay alive as long as the task can
// be resumed.
engine::Task Wait(int& steps) {
    for (;;) {
        ++steps;
        co_await engine::NextFrame{};
    }
}

// 20 panels of 5 rows of 20 views: 2000 views, 100 animators, 20 layout groups, 20 running tasks.
void BM_FrameUpdate2000Views(benchmark::State& state) {
    View root("Canvas");
    root.SetSize({1080, 1920});
    const auto controller = Pulse();
    int beats = 0, steps = 0;
    // Starts at 1 for the root. A row makes 1 + 1 icon + 17 cells = 19 views, a panel 1 + 5 * 19 =
    // 96, so the 20 panels bring the count to 1921.
    int views = 1;
    for (int p = 0; p < 20; ++p) {
        View& panel = root.CreateChild("Panel");
        auto& layout = panel.Add<VerticalLayoutGroup>();
        layout.SetSpacing(4);
        ++views;
        for (int r = 0; r < 5; ++r) {
            View& row = panel.CreateChild("Row");
            row.SetSize({1000, 80});
            row.Add<Image>();
            row.Add<Button>();
            ++views;
            View& icon = row.CreateChild("Icon");
            icon.Add<Image>();
            ++views;
            // All the animators share one controller; the handler only bumps a counter, so the
            // event path runs at almost no cost of its own.
            row.Add<Animator>(controller).On("Beat", [&] { ++beats; });
            for (int k = 0; k < 17; ++k) {
                View& cell = row.CreateChild("Cell");
                cell.Add<Text>().SetText("42");
                ++views;
            }
        }
        panel.Tasks().Start("wait", Wait(steps));
    }
    // Tops the tree up to the round figure: 79 plain image views after the 1921 built above.
    while (views < 2000) {
        root.CreateChild("Extra").Add<Image>();
        ++views;
    }
    engine::FrameLoop& loop = engine::FrameLoop::Main();
    // Ties the tree to the loop, so each Advance below also updates the views. Declared after the
    // root, it is destroyed before it.
    UiSystem::FrameHook hook(root, loop);
    // Two frames run untimed, so first-time work on the new tree stays out of the figures.
    loop.Advance(1.0 / 60);
    loop.Advance(1.0 / 60);
    // Counted frame by frame, so that what the benchmark loop itself allocates when it starts is left out.
    long long allocations = 0;
    long frames = 0;
    for (auto _ : state) {
        const long long before = gAllocations.load();
        loop.Advance(1.0 / 60);
        allocations += gAllocations.load() - before;
        ++frames;
    }
    state.counters["views"] = views;
    // The fallback to 1 avoids dividing by zero if the loop body never ran.
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
    benchmark::DoNotOptimize(beats);
    benchmark::DoNotOptimize(steps);
}
BENCHMARK(BM_FrameUpdate2000Views)->Unit(benchmark::kMicrosecond);

// A template of 200 views: 10 groups of 19 rows with images, texts and buttons, and an animator.
std::string TwoHundredViewTemplate() {
    // 10 groups of 1 + 19 views make 200, all below the root "Big".
    std::string rows;
    for (int g = 0; g < 10; ++g) {
        std::string items;
        for (int i = 0; i < 19; ++i) {
            // JSON allows no trailing comma, so the separator goes before every item but the
            // first.
            if (i) items += ",";
            items += R"({"name":"Item)" + std::to_string(i) +
                     R"(","rect":{"position":[0,)" + std::to_string(-i * 90) +
                     R"(],"size":[900,80]},"components":[{"type":"Image","sheet":"MainMenu","sprite":"row","color":"#FFFFFFFF"},{"type":"Text","text":"<size=40>1,000</size>","alignment":"MiddleCenter"},{"type":"Button"}]})";
        }
        if (g) rows += ",";
        rows += R"({"name":"Group)" + std::to_string(g) + R"(","components":[{"type":"VerticalLayout","spacing":10}],"children":[)" +
                items + "]}";
    }
    // "Show" defaults to true, so the transition to "Close" has no cause to fire while nothing
    // changes the parameter.
    return R"({"name":"Big","rect":{"stretch":true},"children":[)" + rows +
           R"(],"animator":{"parameters":[{"name":"Show","type":"bool","default":true}],"states":[{"name":"Open","duration":0.5,"tracks":[{"path":"Group0","property":"scale","keys":[{"time":0,"value":0},{"time":0.5,"value":1}]}],"events":[{"time":0.5,"function":"OnOpenEnd"}]},{"name":"Close","duration":0.3}],"transitions":[{"to":"Close","conditions":[{"parameter":"Show","op":"false"}]}]}})";
}

// Points the process-wide resource root at a temporary folder for its lifetime, so it must exist
// before a library reads "Prefabs/Big".
struct TemplateFolder {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "vx_bench_ui";
    TemplateFolder() {
        std::filesystem::create_directories(root / "Prefabs");
        // The temporary stream closes at the end of this statement, so the file is fully written
        // before anything reads it.
        std::ofstream(root / "Prefabs" / "Big.json") << TwoHundredViewTemplate();
        engine::Resources::SetRoot(root);
    }
    ~TemplateFolder() {
        // With an error code a failed removal does not throw, which would end the program from a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
        engine::Resources::SetRoot(VX_SOURCE_RESOURCES);
    }
};

// Counts the view itself plus its whole subtree; a leaf gives 1.
std::size_t CountViews(const View& v) {
    std::size_t n = 1;
    for (const auto& c : v.Children()) n += CountViews(*c);
    return n;
}

void BM_TemplateLoadAndInstantiate200Views(benchmark::State& state) {
    TemplateFolder folder;
    TemplateLibrary library;
    std::size_t views = 0;
    for (auto _ : state) {
        // Drops the template kept from the previous pass, so each pass loads it again. Counting
        // and freeing the tree fall inside the timing too.
        library.Clear();
        auto tree = library.Instantiate("Prefabs/Big");
        views = CountViews(*tree);
        benchmark::DoNotOptimize(tree);
    }
    state.counters["views"] = static_cast<double>(views);
}
BENCHMARK(BM_TemplateLoadAndInstantiate200Views)->Unit(benchmark::kMicrosecond);

void BM_TemplateInstantiateCached200Views(benchmark::State& state) {
    TemplateFolder folder;
    TemplateLibrary library;
    // Loaded before timing starts, so the loop measures building and freeing the tree without the
    // file read.
    library.Preload("Prefabs/Big");
    for (auto _ : state) {
        auto tree = library.Instantiate("Prefabs/Big");
        benchmark::DoNotOptimize(tree);
    }
}
BENCHMARK(BM_TemplateInstantiateCached200Views)->Unit(benchmark::kMicrosecond);

}  // namespace

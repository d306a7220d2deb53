#include <benchmark/benchmark.h>

#include "config/ConfigManager.h"
#include "engine/Resources.h"
#include "engine/ui/TemplateLibrary.h"
#include "ui/StartupAssetCheck.h"

using namespace Out_Module;

namespace {

// The start-up check of every asset, from empty caches (the files themselves in the system's cache, as at
// a launch soon after the last one): what it adds before the first frame at most. Templates and
// configuration assets it reads stay loaded, so the screens made later read them no more.
void BM_StartupAssetCheck(benchmark::State& state) {
    engine::Resources::SetRoot(VX_SOURCE_RESOURCES);
    for (auto _ : state) {
        state.PauseTiming();
        engine::ui::TemplateLibrary::Shared().Clear();
        ConfigManager::ClearCache();
        state.ResumeTiming();
        const std::string damaged = StartupAssetCheck::FirstDamaged();
        if (!damaged.empty()) state.SkipWithError(damaged.c_str());
    }
}
BENCHMARK(BM_StartupAssetCheck)->Unit(benchmark::kMillisecond);

}  // namespace

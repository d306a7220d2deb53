// The main of every benchmark executable: the game's log stays off (VEXORIA_LOG=1 turns it on), so that what a
// benchmark writes is its table and nothing else, and the resources come from the source tree.
#include <benchmark/benchmark.h>

#include "app/GameIdentity.h"
#include "engine/Log.h"
#include "engine/Resources.h"

int main(int argc, char** argv) {
    app::InstallGameIdentity();
    engine::Log::Init(false);
    engine::Resources::SetRoot(VX_SOURCE_RESOURCES);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

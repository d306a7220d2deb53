/*
 * Installs the shared process state through a static initializer, so the work is done once
 * although the fuzzer entry point calls SetUpOnce before every input.
 */
#include <memory>

#include "app/GameIdentity.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "fuzz/FuzzTarget.h"

namespace vxfuzz {

void SetUpOnce() {
    static const bool done = [] {
        app::InstallGameIdentity();
        engine::Log::Init(false);
        engine::Resources::SetRoot(VX_SOURCE_RESOURCES);
        engine::Clock::Install(std::make_shared<engine::ManualClock>(engine::DateTime::FromCivil(2026, 5, 1, 9, 30, 0)));
        engine::Random::Shared().Seed(1);
        return true;
    }();
    (void)done;
}

}  // namespace vxfuzz

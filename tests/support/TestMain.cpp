#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <fontconfig/fontconfig.h>

#include "app/GameIdentity.h"
#include "app/PanelRegistration.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "ui/PanelRegistry.h"

namespace {

// Fontconfig and SDL keep process-wide state (configuration, per-thread error buffers) until told to let go;
// releasing it after the last test keeps the leak checker of sanitizer builds to real leaks.
class LibraryRelease : public ::testing::Environment {
public:
    void TearDown() override {
        SDL_Quit();
        FcFini();
    }
};

}  // namespace

int main(int argc, char** argv) {
    app::InstallGameIdentity();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new LibraryRelease);
    engine::Log::Init(false);
    engine::Resources::SetRoot(VX_SOURCE_RESOURCES);
    // The panels' paths and layers are known from the start, as in the game; controllers are registered by
    // each test that wants them (or by the game host it starts).
    app::RegisterGamePanels();
    Out_Module::PanelRegistry::Clear();
    return RUN_ALL_TESTS();
}

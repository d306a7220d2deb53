#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <fontconfig/fontconfig.h>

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

const auto* const kRelease = ::testing::AddGlobalTestEnvironment(new LibraryRelease);

}  // namespace

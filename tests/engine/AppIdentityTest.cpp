/*
 * Drives the engine's folder, variable, asset and package names from an AppIdentity set by the
 * host, against a throwaway resources tree in the temp directory. The identity, the settings, the
 * resource root and the environment belong to the whole process, so the order of calls matters:
 * each Set must come before the lookups that depend on it. A full identity is tried first, then
 * one with only a package id, then an empty one. The end of the test puts the game's identity, the
 * resource root and the variables back for the tests that follow.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/GameIdentity.h"
#include "engine/AppIdentity.h"
#include "engine/Device.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/SqliteKeyValueStore.h"
#include "engine/render/SpriteCache.h"

namespace fs = std::filesystem;

// Another app on the same engine: every name the engine uses for folders, variables and assets is that app's.
TEST(AppIdentity, TheEngineTakesEveryNameOfTheAppFromTheHost) {
    const fs::path dir = fs::temp_directory_path() / ("vx-identity-" + std::to_string(::getpid()));
    fs::create_directories(dir / "res/Pack/Art/Sheet");
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // anything reads it.
    std::ofstream(dir / "res/Pack/Art/Sheet/Dot.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="red"/></svg>)";
    std::ofstream(dir / "res/Settings.json") << R"({"ad_sdk_key": "k0"})";
    const char* oldXdgData = std::getenv("XDG_DATA_HOME");
    const char* oldXdgConfig = std::getenv("XDG_CONFIG_HOME");
    // The values are copied because setenv may invalidate what getenv returned. Afterwards the old
    // pointers serve only to tell an unset variable from a set one.
    const std::string keepData = oldXdgData ? oldXdgData : "", keepConfig = oldXdgConfig ? oldXdgConfig : "";
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    setenv("OTHER_AD_SDK_KEY", "other", 1);
    setenv("VEXORIA_AD_SDK_KEY", "vexoria", 1);

    engine::AppIdentity::Set({.folderName = "other-app",
                              .environmentPrefix = "OTHER_",
                              .resourceMarker = "Pack",
                              .spriteRoot = "Pack/Art/"});
    EXPECT_EQ(engine::SqliteKeyValueStore::DefaultFile(), dir / "data/other-app/player.db");
    EXPECT_EQ(engine::Settings::UserFile(), dir / "config/other-app/settings.json");
    engine::Settings::Load(dir / "res/Settings.json", engine::Settings::UserFile());
    // Three sources hold this key: the file has k0 and the two variables have other and vexoria.
    // The prefix OTHER_ selects the variable, and that overrides the file.
    EXPECT_EQ(engine::Settings::Get("ad_sdk_key"), "other") << "the app's own variables, not the game's";
    EXPECT_TRUE(engine::Resources::Locate(dir / "res", "")) << "recognised by the app's marker folder";
    EXPECT_FALSE(engine::Resources::Locate(VX_SOURCE_RESOURCES, "")) << "the game's folder has no Pack in it";
    {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        engine::SpriteCache cache(renderer);
        EXPECT_NE(cache.Get("Sheet", "Dot", 8, 8), nullptr) << "sprites under the app's sprite root";
        // Textures die with their renderer, so the cache has to let go of them before the renderer
        // is destroyed; its own destructor runs only at the end of the block.
        cache.Clear();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // An app without names reads no variables and has no folders of its own.
    engine::Settings::SetForTests({});
    EXPECT_EQ(engine::Device::PackageIdentifier(), "");
    engine::AppIdentity::Set({.packageId = "org.other.app"});
    EXPECT_EQ(engine::Device::PackageIdentifier(), "org.other.app") << "the package id when the settings give none";
    // OTHER_AD_SDK_KEY is still set here, so reading k0 shows that an empty prefix turns the
    // variables off.
    engine::AppIdentity::Set({});
    engine::Settings::Load(dir / "res/Settings.json", {});
    EXPECT_EQ(engine::Settings::Get("ad_sdk_key"), "k0");
    EXPECT_TRUE(engine::Settings::UserFile().empty());
    // Without a folder name the settings answer with an empty path, but the store throws.
    EXPECT_THROW(engine::SqliteKeyValueStore::DefaultFile(), engine::StoreError);

    app::InstallGameIdentity();
    engine::Resources::SetRoot(VX_SOURCE_RESOURCES);
    unsetenv("OTHER_AD_SDK_KEY");
    unsetenv("VEXORIA_AD_SDK_KEY");
    if (oldXdgData) setenv("XDG_DATA_HOME", keepData.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    if (oldXdgConfig) setenv("XDG_CONFIG_HOME", keepConfig.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(dir);
}

/*
 * Checks how resource paths are turned into files under a root folder and how that root is found.
 * The fixture builds a small temporary tree, points the shared root at it and captures the log;
 * afterwards it puts the old root back and deletes the tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace fs = std::filesystem;
using engine::Resources;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("vx-res-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "res/Out_Module/Prefabs");
        std::ofstream(dir_ / "res/Out_Module/Config.json") << R"({"a":1})";
        // This file lies just outside the root, so "../secret" names something that exists and an
        // empty result means refusal.
        std::ofstream(dir_ / "secret.json") << "secret";
        previous_ = Resources::Root();
        Resources::SetRoot(dir_ / "res");
        engine::Log::StartCapture();
    }
    void TearDown() override {
        engine::Log::StopCapture();
        Resources::SetRoot(previous_);
        fs::remove_all(dir_);
    }
    fs::path dir_, previous_;
};

TEST_F(ResourcesTest, LoadsByResourcePathAndMissingIsEmpty) {
    EXPECT_EQ(Resources::LoadText("Out_Module/Config"), R"({"a":1})");
    EXPECT_TRUE(Resources::Exists("Out_Module/Config", ".json"));
    EXPECT_EQ(Resources::LoadText("Out_Module/Nope"), "");
    EXPECT_FALSE(Resources::Exists("Out_Module/Nope", ".json"));
}

TEST_F(ResourcesTest, PathsLeavingTheFolderAreRefusedAndLogged) {
    for (const char* bad : {"../secret", "Out_Module/../../secret", "/etc/passwd", "Out_Module\\..\\x", "C:/x", "./Out_Module/Config"}) {
        EXPECT_EQ(Resources::LoadText(bad), "") << bad;
        EXPECT_FALSE(Resources::Resolve(bad, ".json").has_value()) << bad;
    }
    EXPECT_TRUE(engine::Log::CapturedContains("Refused resource path"));
}

TEST_F(ResourcesTest, LocatePrefersTheGivenFolderThenBesideTheExecutable) {
    EXPECT_TRUE(Resources::Locate(dir_ / "res", "/nonexistent/bin/game"));
    EXPECT_EQ(Resources::Root(), dir_ / "res");
    EXPECT_FALSE(Resources::Locate(dir_ / "missing", "/nonexistent/bin/game"));
    fs::create_directories(dir_ / "bin");
    // The rename takes away the folder used before and leaves one called "resources" next to the
    // pretend executable.
    fs::rename(dir_ / "res", dir_ / "bin/resources");
    EXPECT_TRUE(Resources::Locate({}, dir_ / "bin/game"));
    EXPECT_EQ(Resources::Root(), fs::weakly_canonical(dir_ / "bin") / "resources");
}

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/web/PackagedNames.h"

namespace fs = std::filesystem;
using engine::PackagedNames;

namespace {

// Each byte of a UTF-8 name as a character of its own, as the data packager stores it.
std::string Mangle(std::string_view utf8) {
    std::string out;
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

}  // namespace

TEST(PackagedNames, MangledNamesComeBackAndEveryOtherNameIsLeftAlone) {
    for (const char* name : {"英文", "巴西文", "繁体中文", "Français", "日文 1.ogg"})
        EXPECT_EQ(PackagedNames::Unmangle(Mangle(name)), name) << name;
    // Plain ASCII, real non-Latin-1 names, and Latin-1 text that is not UTF-8 underneath stay as they are.
    for (const char* name : {"1.ogg", "英文", "ру", "Café", "\xC3\xA9t\xC3\xA9"})
        EXPECT_FALSE(PackagedNames::Unmangle(name)) << name;
}

TEST(PackagedNames, RepairTreeRenamesFoldersAndFilesDepthFirst) {
    const fs::path root = fs::temp_directory_path() /
                          ("vx-packaged-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(root);
    fs::create_directories(root / Mangle("英文") / Mangle("日文"));
    std::ofstream(root / Mangle("英文") / Mangle("日文") / "1.ogg") << "OggS";
    std::ofstream(root / Mangle("法文.json")) << "{}";
    std::ofstream(root / "plain.txt") << "x";
    EXPECT_EQ(PackagedNames::RepairTree(root), 3);
    EXPECT_TRUE(fs::exists(root / "英文" / "日文" / "1.ogg"));
    EXPECT_TRUE(fs::exists(root / "法文.json"));
    EXPECT_TRUE(fs::exists(root / "plain.txt"));
    EXPECT_EQ(PackagedNames::RepairTree(root), 0) << "a repaired tree has nothing left to rename";
    fs::remove_all(root);
}

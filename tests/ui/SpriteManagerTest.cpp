/*
 * Checks sprite lookup by sheet and image name, where a hit gives a sprite that later lookups
 * share, and a failure gives null plus a log line. The lookups go through one static sheet-to-path
 * table and one load count, so the fixture resets the game services and restarts log capture
 * around the tests. The cases edit that table to provoke failures, then read the result from the
 * returned pointer and the captured log.
 */
#include <gtest/gtest.h>

#include "core/GameServices.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "ui/SpriteManager.h"

using Out_Module::SpriteAtlas_Name;
using Out_Module::SpriteManager;

namespace {

class SpriteManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Out_Module::GameServices::ResetForTests();
        engine::Log::StartCapture();
    }
    void TearDown() override {
        Out_Module::GameServices::ResetForTests();
        engine::Log::StopCapture();
    }
};

TEST_F(SpriteManagerTest, SheetIsLoadedOnceAndImagesAreCached) {
    const auto* gold = SpriteManager::GetSprite(SpriteAtlas_Name::MainMenu, "gold");
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->sheet, "MainMenu");
    EXPECT_EQ(gold->name, "gold");

    EXPECT_EQ(SpriteManager::GetSprite(SpriteAtlas_Name::MainMenu, "gold"), gold);
    EXPECT_NE(SpriteManager::GetSprite(SpriteAtlas_Name::MainMenu, "key"), nullptr);
    // Three lookups in two images of the same sheet still cost one load. The exact count relies on
    // the reset in SetUp.
    EXPECT_EQ(SpriteManager::SheetLoadCount(), 1);
    EXPECT_TRUE(engine::Log::Captured().empty());
}

TEST_F(SpriteManagerTest, ImagesAreDrawnFromTheSheetFolderNotTheValueName) {
    // A sheet whose folder is named differently from its value (as BackToMain's "BackMain" is).
    SpriteManager::SetSheetPathForTests(SpriteAtlas_Name::BackToMain, "MainMenu");
    const auto* cash = SpriteManager::GetSprite(SpriteAtlas_Name::BackToMain, "cash");
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(cash->sheet, "MainMenu");

    engine::ui::Image image;
    SpriteManager::SetImage(image, cash);
    EXPECT_EQ(image.Sheet(), "MainMenu");
    EXPECT_EQ(image.Sprite(), "cash");
    // Setting null clears the image instead of leaving the earlier "cash" sprite on it.
    SpriteManager::SetImage(image, nullptr);
    EXPECT_FALSE(image.HasSprite());
}

TEST_F(SpriteManagerTest, FailuresAreLoggedAndGiveNoImage) {
    struct Case {
        const char* label;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*prepare)();
        SpriteAtlas_Name sheet;
        const char* sprite;
        const char* logged;
    };
    const Case cases[] = {
        {"image missing from its sheet", [] {}, SpriteAtlas_Name::MainMenu, "no_such_image",
         "获取精灵图片错误：精灵图集中不存在该名称的精灵图片！精灵图片的名称为：no_such_image"},
        {"sheet not in the table", [] { SpriteManager::RemoveSheetPathForTests(SpriteAtlas_Name::Wheel); },
         SpriteAtlas_Name::Wheel, "gold", "获取精灵图片错误：精灵图集字典中不存在该图集的路径！图集名称为：Wheel"},
        {"sheet with an empty path", [] { SpriteManager::SetSheetPathForTests(SpriteAtlas_Name::Task, ""); },
         SpriteAtlas_Name::Task, "gold", "获取精灵图片错误：精灵图片所在图集的路径为空！图集名称为：Task"},
        {"sheet folder missing", [] { SpriteManager::SetSheetPathForTests(SpriteAtlas_Name::Guide, "NoSuchSheet"); },
         SpriteAtlas_Name::Guide, "gold",
         "获取精灵图片错误：请确认图集的路径是正确的！图集路径：Out_Module/SpriteAtlas/NoSuchSheet"},
        {"sheet path leaving the resources", [] { SpriteManager::SetSheetPathForTests(SpriteAtlas_Name::Server, "../.."); },
         SpriteAtlas_Name::Server, "gold", "获取精灵图片错误：请确认图集的路径是正确的！图集路径：Out_Module/SpriteAtlas/../.."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Out_Module::GameServices::ResetForTests();
        engine::Log::StopCapture();
        // Capture is reopened before prepare runs, so whatever the case logs from its setup onward
        // is recorded.
        engine::Log::StartCapture();
        c.prepare();
        EXPECT_EQ(SpriteManager::GetSprite(c.sheet, c.sprite), nullptr);
        EXPECT_TRUE(engine::Log::CapturedContains(c.logged));
    }
}

TEST_F(SpriteManagerTest, AFailedSheetIsTriedAgainOnceFixed) {
    SpriteManager::SetSheetPathForTests(SpriteAtlas_Name::Friend, "NoSuchSheet");
    EXPECT_EQ(SpriteManager::GetSprite(SpriteAtlas_Name::Friend, "gold"), nullptr);
    // The sheet value stays the same and only its path changes, so a remembered failure from the
    // first lookup would make the second one return null too.
    SpriteManager::SetSheetPathForTests(SpriteAtlas_Name::Friend, "MainMenu");
    EXPECT_NE(SpriteManager::GetSprite(SpriteAtlas_Name::Friend, "gold"), nullptr);
}

}  // namespace

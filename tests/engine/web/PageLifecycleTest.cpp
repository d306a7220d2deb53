/*
 * Checks that browser page events reach the game as focus and pause calls, and that these calls
 * save the record. The first test drives PageLifecycle alone and logs its callbacks. The second
 * connects it to a running GameManager whose SaveManager writes to a folder store, then compares
 * the stored record with the one in memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManagerFixture.h"
#include "core/StartupContext.h"
#include "engine/web/FolderKeyValueStore.h"
#include "engine/web/PageLifecycle.h"

using engine::PageLifecycle;

TEST(PageLifecycle, HidingOrClosingIsOneFocusLossAndPauseAndShowingAgainUndoesIt) {
    std::vector<std::string> calls;
    PageLifecycle page({[&](bool focused) { calls.push_back(focused ? "focus" : "blur"); },
                        [&](bool paused) { calls.push_back(paused ? "pause" : "resume"); }});
    struct Step {
        int event;
        std::vector<std::string> calls;
    };
    // One page object runs through all the steps, so each row depends on the state the rows before
    // it left. The codes are 0 for hidden, 1 for visible and 2 for closing. Coming back undoes the
    // calls in reverse: blur then pause on the way out, resume then focus on the way in.
    const Step steps[] = {
        {1, {}},                   // visible at start: nothing to undo
        {0, {"blur", "pause"}},    // hidden
        {0, {}},                   // hidden twice (visibilitychange and blur both reported)
        {2, {}},                   // closing after hiding: saved already
        {1, {"resume", "focus"}},  // back from the tab switcher
        {2, {"blur", "pause"}},    // closed while visible (pagehide without visibilitychange)
    };
    for (const Step& s : steps) {
        calls.clear();
        EXPECT_TRUE(page.Handle(s.event));
        EXPECT_EQ(calls, s.calls) << "event " << s.event;
    }
    EXPECT_TRUE(page.Hidden());
    calls.clear();
    // Unknown codes return false and call nothing, whereas a known event that changes nothing
    // still returns true.
    EXPECT_FALSE(page.Handle(3));
    EXPECT_FALSE(page.Handle(-1));
    EXPECT_TRUE(calls.empty());
}

namespace {

// The real game core saving into a folder store whose copies to the browser's storage are counted.
class PageSaveTest : public vx_test::GameManagerFixture {
protected:
    void SetUp() override {
        GameManagerFixture::SetUp();
        folder = std::filesystem::temp_directory_path() /
                 ("vx-page-save-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::remove_all(folder);
        store = std::make_unique<engine::FolderKeyValueStore>(folder, [this] { ++persisted; });
        // The store must be installed before the game is created and started, so that the game
        // loads from and saves to this folder. SetStore gets a raw pointer; the fixture stays the
        // owner.
        Out_Module::SaveManager::SetStore(store.get());
        game = std::make_unique<Out_Module::GameManager>(loop);
        game->Start({});
    }
    void TearDown() override {
        // The order matters: the game goes first, while its store still exists, then SaveManager
        // lets go of the pointer, and only then is the store freed and its folder deleted.
        game.reset();
        Out_Module::SaveManager::SetStore(nullptr);
        store.reset();
        std::filesystem::remove_all(folder);
        GameManagerFixture::TearDown();
    }
    int StoredCards() {
        // Get's result is dereferenced unchecked, so a record must already be stored; the test
        // relies on Start having written one.
        return engine::Json::parse(*store->Get(Out_Module::SaveManager::SaveKey))["cardNum"].get<int>();
    }

    std::filesystem::path folder;
    int persisted = 0;
    std::unique_ptr<engine::FolderKeyValueStore> store;
    engine::FrameLoop loop;
    std::unique_ptr<Out_Module::GameManager> game;
};

}  // namespace

TEST_F(PageSaveTest, AHiddenOrClosingPageHasTheRecordWrittenAndCopiedToStorage) {
    PageLifecycle page({[this](bool f) { game->OnApplicationFocus(f); },
                        [this](bool p) { game->OnApplicationPause(p); }});
    const int cards = StoredCards();
    // A change the frame-end save does not cover yet (the autosave would take 10 s).
    Out_Module::GameManager::SaveData().cardNum = cards - 1;
    // Taken after the saves made at startup, so only copies caused by the event count. The test
    // never advances the loop, which leaves the page event as the trigger for the write.
    const int before = persisted;
    page.Handle(static_cast<int>(PageLifecycle::Event::Hidden));
    EXPECT_EQ(StoredCards(), cards - 1) << "the record on disk is the one in memory";
    EXPECT_GT(persisted, before) << "and it was copied to the browser's storage";

    // Without this step the page would still count as hidden and Closing would do nothing. The new
    // value, cards - 2, differs from the one saved on hiding, so an old record cannot pass the
    // check.
    page.Handle(static_cast<int>(PageLifecycle::Event::Visible));
    Out_Module::GameManager::SaveData().cardNum = cards - 2;
    const int beforeClose = persisted;
    page.Handle(static_cast<int>(PageLifecycle::Event::Closing));
    EXPECT_EQ(StoredCards(), cards - 2);
    EXPECT_GT(persisted, beforeClose);
}

/*
 * Checks when the save manager writes the player record and what happens when the store refuses. A
 * counting in-memory store is handed to SaveManager, a real GameManager runs on a FrameLoop, and
 * the tests step both clocks by hand, then compare the store's counters with the expected number
 * of saves. Start-up already accounts for one write, so the counts build on that first one.
 * Requests, the timed autosave and the pause, focus and quit handlers all end in the same store.
 */
#include <functional>
#include <gtest/gtest.h>

#include "core/GameManagerFixture.h"
#include "engine/JsonMapper.h"
#include "engine/Task.h"

using namespace Out_Module;

namespace {

// A store that counts its writes and refuses the next `failures` of them (a full disk, a locked file).
class FlakyStore final : public engine::KeyValueStore {
public:
    std::optional<std::string> Get(std::string_view key) const override { return inner.Get(key); }
    void Set(std::string_view key, std::string_view value) override {
        // Counted before the refusal, so attempts equals writes plus refused tries; a throw leaves
        // inner with its old text.
        ++attempts;
        if (failures > 0) {
            --failures;
            throw engine::StoreError("disk I/O error");
        }
        inner.Set(key, value);
        ++writes;
    }
    void Remove(std::string_view key) override { inner.Remove(key); }
    void Flush() override { ++flushes; }

    engine::MemoryKeyValueStore inner;
    int failures = 0;
    int attempts = 0;
    int writes = 0;
    int flushes = 0;
};

class SaveTimingTest : public vx_test::GameManagerFixture {
protected:
    void SetUp() override {
        GameManagerFixture::SetUp();
        // Must come before Start, whose first save has to land in this store.
        SaveManager::SetStore(&flaky);
        game = std::make_unique<GameManager>(loop);
        game->Start({});
        // The later counts rely on this baseline of 1; a fatal failure here keeps the test body
        // from running.
        ASSERT_EQ(flaky.writes, 1) << "start-up saves the loaded record once";
    }
    void TearDown() override {
        game.reset();
        GameManagerFixture::TearDown();
    }

    // One frame of `seconds` real time, the wall clock moving with it.
    void Frame(double seconds = 1.0 / 60.0) {
        // The wall clock moves first, so code run by the loop in this frame already reads the new
        // time.
        clock->Advance(seconds);
        loop.Advance(seconds);
    }
    void RunFor(double seconds, double step = 0.25) {
        // The small tolerance absorbs rounding in the sum: ten steps of 0.1 add up to just under 1
        // and would otherwise give an eleventh frame. With the default step, 5 seconds are 20
        // frames.
        for (double t = 0; t < seconds - 1e-9; t += step) Frame(step);
    }
    // Reads inner directly and dereferences the result, so a record must have been stored; the
    // start-up save provides it.
    int StoredCards() { return engine::Json::parse(*flaky.inner.Get(SaveManager::SaveKey))["cardNum"].get<int>(); }

    // Declared before game, so the store and the loop outlive it on destruction.
    FlakyStore flaky;
    engine::FrameLoop loop;
    std::unique_ptr<GameManager> game;
};

TEST_F(SaveTimingTest, RequestsMadeBetweenFramesAreOneSaveAtTheEndOfTheNextFrame) {
    SaveManager::RequestSave();
    SaveManager::RequestSave();
    EXPECT_EQ(flaky.writes, 1) << "nothing is written before the frame ends";
    Frame();
    EXPECT_EQ(flaky.writes, 2);
    EXPECT_FALSE(SaveManager::SavePending());
    RunFor(5);
    EXPECT_EQ(flaky.writes, 2) << "no frame saves on its own while nothing asks";
}

TEST_F(SaveTimingTest, SpendingCardsOnAPlayIsSavedInTheSameFrame) {
    // The game is passed as a parameter, not captured: the coroutine first runs in the later
    // Frame, when the temporary lambda is gone and a capture would dangle.
    game->Runner().Start("Play", [](GameManager& g) -> engine::Task {
        g.ChangeCardNum(-2, PanelType::MainPanel);
        co_return;
    }(*game));
    Frame();  // a task started between frames first runs in this one
    EXPECT_EQ(StoredCards(), 4) << "a kill right after pressing play must not give the cards back";
    EXPECT_EQ(flaky.writes, 2);
}

TEST_F(SaveTimingTest, NoFrameSavesTwiceALaterRequestWaitsForTheNextFrame) {
    // A save that already ran in this frame (as a pause does), then a request in the same frame.
    game->Runner().Start("SaveThenAsk", []() -> engine::Task {
        SaveManager::TrySave();
        // Set after TrySave has written, so only the second save can carry 77.
        GameManager::SaveData().gold = 77;
        SaveManager::RequestSave();
        co_return;
    }());
    Frame();
    EXPECT_EQ(flaky.writes, 2) << "one save in the frame";
    EXPECT_TRUE(SaveManager::SavePending());
    Frame();
    EXPECT_EQ(flaky.writes, 3);
    EXPECT_EQ(engine::Json::parse(*flaky.inner.Get(SaveManager::SaveKey))["gold"], 77);
}

TEST_F(SaveTimingTest, AChangedRecordIsSavedTenRealSecondsAfterTheLastSaveAndAnUnchangedOneNever) {
    RunFor(60);
    EXPECT_EQ(flaky.writes, 1) << "an unchanged record is not written again";

    Data().gold = 5;
    RunFor(1);
    EXPECT_EQ(flaky.writes, 2) << "more than 10 s have passed since the last save: written within a second";

    RunFor(3);
    Data().gold = 6;
    RunFor(6.5);
    EXPECT_EQ(flaky.writes, 2) << "less than 10 s since the last save";
    // At least 3 + 6.5 + 1.5 = 11 s now lie behind the last save, enough for the ten-second limit
    // and a check up to a second later.
    RunFor(1.5);
    EXPECT_EQ(flaky.writes, 3);
    EXPECT_EQ(engine::Json::parse(*flaky.inner.Get(SaveManager::SaveKey))["gold"], 6);

    // Real time, not game time: a stopped game clock does not stop the autosave.
    loop.Clock().SetTimeScale(0);
    Data().gold = 7;
    RunFor(11);
    EXPECT_EQ(flaky.writes, 4);
}

TEST_F(SaveTimingTest, AChangeToAnyKindOfFieldIsSavedAndOneUndoneBeforeTheCheckIsNot) {
    // The autosave compares the record with the one last written field by field before making its text.
    const std::vector<std::pair<const char*, std::function<void(SaveData&)>>> changes = {
        {"a number", [](SaveData& d) { d.gold += 1; }},
        {"a list", [](SaveData& d) { d.taskProgress.push_back({}); }},
        {"a date", [](SaveData& d) { d.installTime = d.installTime.AddDays(1); }},
        {"a text", [](SaveData& d) { d.installVersion += "x"; }},
        {"an optional list", [](SaveData& d) { d.rankTop10 = std::vector<RankItemData>(1); }},
    };
    // Lets anything start-up left unsaved be written first, so the count taken next is a settled
    // baseline.
    RunFor(11);
    int writes = flaky.writes;
    for (const auto& [what, change] : changes) {
        change(Data());
        // Eleven seconds cover the interval and the check, so each change yields exactly one
        // write. The changes pile up on the same record.
        RunFor(11);
        EXPECT_EQ(flaky.writes, ++writes) << what;
        EXPECT_EQ(*flaky.inner.Get(SaveManager::SaveKey), SaveManager::SerializeMainRecord()) << what;
    }
    const int gold = Data().gold;
    Data().gold = gold + 1;
    // No frame runs between the change and its undoing, so the comparison finds equal values.
    Data().gold = gold;
    RunFor(11);
    EXPECT_EQ(flaky.writes, writes) << "a change undone before the check";
    // A requested save of an unchanged record writes the text it would have made.
    SaveManager::RequestSave();
    Frame();
    EXPECT_EQ(flaky.writes, writes + 1);
    EXPECT_EQ(*flaky.inner.Get(SaveManager::SaveKey), SaveManager::SerializeMainRecord());
}

TEST_F(SaveTimingTest, AFailedWriteIsTriedOnceMoreAndAFailingStoreIsNotHammered) {
    // The refused try uses up the single failure, so the second try inside the same TrySave
    // succeeds and it returns true.
    flaky.failures = 1;
    EXPECT_TRUE(SaveManager::TrySave());
    EXPECT_EQ(flaky.attempts, 3);  // start-up, the refused try, the second try

    flaky.failures = 1000;
    const int before = flaky.attempts;
    // Makes the record differ from the last one written, which gives the later autosave a reason
    // to try again.
    Data().gold = 9;
    SaveManager::RequestSave();
    Frame();
    EXPECT_EQ(flaky.attempts - before, 2) << "a request tries twice";
    EXPECT_EQ(SaveManager::LastSaveError(), "disk I/O error");
    // The failed save restarts the interval too: 9.5 s plus one short frame stays under ten, and
    // the next second passes it.
    RunFor(9.5);
    EXPECT_EQ(flaky.attempts - before, 2) << "not again before the autosave interval";
    RunFor(1);
    EXPECT_EQ(flaky.attempts - before, 4) << "the autosave tries again";
}

TEST_F(SaveTimingTest, LifecycleSavesFlushAndAFailureIsShownOrReportedAtQuit) {
    game->OnApplicationPause(true);
    EXPECT_EQ(flaky.flushes, 1) << "pause, focus loss and quit make the save survive a power cut";
    EXPECT_FALSE(game->TipVisible());

    flaky.failures = 1000;
    game->OnApplicationFocus(false);
    EXPECT_TRUE(game->TipVisible());
    EXPECT_EQ(game->TipText(), "Tip_SaveFailed");
    game->OnApplicationQuit();
    EXPECT_NE(game->QuitSaveError().find("disk I/O error"), std::string::npos) << game->QuitSaveError();

    flaky.failures = 0;
    // Quitting again with a working store empties the error, so it reflects the latest quit only.
    game->OnApplicationQuit();
    EXPECT_EQ(game->QuitSaveError(), "");
}

}  // namespace

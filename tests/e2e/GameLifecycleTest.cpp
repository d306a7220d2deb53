/*
 * Runs the game as a separate process against a temporary data folder, with commands on its
 * standard input and a start time given by each test. Launches within one test share that folder,
 * so state passes between them only through player.db. A typical test launches once to create a
 * valid record, edits it directly in the store, launches again at a chosen time, then checks the
 * printed output or the stored record. Edits therefore belong between launches, after the first
 * run has written something to edit.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/SqliteKeyValueStore.h"
#include "support/GameProcess.h"

// The real game, driven headless: the record is created, refilled, rolled over and kept across launches.

namespace {
using vxtest::Quote;
using vxtest::RunGame;
using vxtest::TempDir;
using Json = nlohmann::ordered_json;

// The start time contains a space, so it is quoted to stay one argument. The folder depends only
// on dir, which makes a second launch with the same dir continue the same save.
std::string Args(const TempDir& dir, const std::string& now) {
    return "--headless --script - --seed 1 --now " + Quote(now) + " --data-dir " + Quote((dir.path / "data").string());
}

// The connection lives only for this call. A missing key gives a null Json rather than an error.
Json StoredRecord(const TempDir& dir) {
    engine::SqliteKeyValueStore store(dir.path / "data" / "player.db");
    const auto text = store.Get("bingoData");
    return text ? Json::parse(*text) : Json();
}

void StoreRecord(const TempDir& dir, const Json& record) {
    engine::SqliteKeyValueStore store(dir.path / "data" / "player.db");
    store.Set("bingoData", record.dump());
}

}  // namespace

TEST(GameLifecycle, FirstLaunchCreatesAndSavesTheRecordAndShowsLoading) {
    TempDir dir;
    const auto r = RunGame(dir, Args(dir, "2026-03-01 10:00:00"), "panels\nrecord\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), R"(["LoadingPanel"])");
    // The first output line answers "panels"; everything after it is the record.
    const Json shown = Json::parse(r.out.substr(r.out.find('\n') + 1));
    EXPECT_EQ(shown["cardNum"], 6);
    EXPECT_EQ(shown["activeDay"], 1);
    EXPECT_EQ(shown["getMoreKeysTimes"], -2);
    EXPECT_EQ(shown["installTime"], "03/01/2026 10:00:00");
    // This relies on Json being ordered_json: plain nlohmann::json sorts its keys, which would put
    // "activeDay" ahead of "isNotNull".
    EXPECT_EQ(shown.begin().key(), "isNotNull") << "fields keep their declaration order";
    EXPECT_EQ(StoredRecord(dir), shown) << "the created record is saved at once";
}

TEST(GameLifecycle, CardsRefilledWhileClosedAndANewDayAtTheNextLaunch) {
    TempDir dir;
    ASSERT_EQ(RunGame(dir, Args(dir, "2026-12-31 23:00:00"), "quit\n").status, 0);
    Json record = StoredRecord(dir);
    record["cardNum"] = 2;
    record["lastGetCardTime"] = "12/31/2026 23:38:20";  // 1300 s before the next launch
    StoreRecord(dir, record);

    const auto r = RunGame(dir, Args(dir, "2027-01-01 00:00:00"), "record\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const Json loaded = Json::parse(r.out);
    // 1300 s holds two full 600 s intervals, so 2 cards become 4. The stored time moves on by 1200
    // s, from 23:38:20 to 23:58:20, leaving 100 s already waited.
    EXPECT_EQ(loaded["cardNum"], 4);
    EXPECT_EQ(loaded["lastGetCardTime"], "12/31/2026 23:58:20") << "the part of an interval already waited carries over";
    // Only one hour separates the two launches, so the count follows the calendar date, not 24
    // elapsed hours.
    EXPECT_EQ(loaded["activeDay"], 2) << "31 December to 1 January is a new day";
}

TEST(GameLifecycle, ACardRefilledDuringPlayIsKeptByAnOrdinaryQuit) {
    TempDir dir;
    ASSERT_EQ(RunGame(dir, Args(dir, "2026-06-01 12:00:00"), "quit\n").status, 0);
    Json record = StoredRecord(dir);
    record["cardNum"] = 3;
    record["lastGetCardTime"] = "06/01/2026 11:50:01";  // 599 s before the launch
    StoreRecord(dir, record);

    // The 600 s interval completes one second into the 1.5 s wait, so the credit falls during
    // play.
    const auto r = RunGame(dir, Args(dir, "2026-06-01 12:00:00"), "wait 1.5\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(StoredRecord(dir)["cardNum"], 4) << "the card credited after one second is saved on quit";
}

TEST(GameLifecycle, DamagedSaveIsKeptAsideAndAFreshRecordStarts) {
    TempDir dir;
    ASSERT_EQ(RunGame(dir, Args(dir, "2026-06-01 12:00:00"), "quit\n").status, 0);
    {
        // The enclosing block closes this connection before the game opens the same database.
        engine::SqliteKeyValueStore store(dir.path / "data" / "player.db");
        store.Set("bingoData", "{\"gold\": 12, broken");
    }
    const auto r = RunGame(dir, Args(dir, "2026-06-02 08:00:00"), "record\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Json::parse(r.out)["gold"], 0);
    engine::SqliteKeyValueStore store(dir.path / "data" / "player.db");
    // The key ends with the start time of the launch that found the damage, and the text must
    // match exactly.
    EXPECT_EQ(store.Get("bingoData.damaged.2026-06-02 08:00:00"), "{\"gold\": 12, broken");
}

TEST(GameLifecycle, AnUnopenableSaveStopsTheGameWithAReason) {
    TempDir dir;
    std::filesystem::create_directories(dir.path / "data" / "player.db");  // a folder where the file should be
    const auto r = RunGame(dir, Args(dir, "2026-06-01 12:00:00"), "record\n");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("player.db"), std::string::npos) << r.err;
    // The "record" command must go unanswered, so stdout stays empty.
    EXPECT_EQ(r.out, "") << "no fresh record is started";
}

TEST(GameLifecycle, ExtremeClocksNeverWriteADateTheNextLaunchRejects) {
    struct Case {
        const char* now;
        const char* script;
    };
    // The last case starts 60 s before the end of year 9999 and waits 120 s, crossing it during
    // play.
    for (const Case c : {Case{"2026-06-01 12:00:00", "clock +1e300\nwait 1\nquit\n"},
                         Case{"2026-06-01 12:00:00", "clock -1e11\nwait 1\nquit\n"},
                         Case{"9999-12-31 23:59:00", "wait 120\nquit\n"}}) {
        SCOPED_TRACE(c.script);
        TempDir dir;
        ASSERT_EQ(RunGame(dir, Args(dir, "2026-06-01 11:00:00"), "quit\n").status, 0);
        Json record = StoredRecord(dir);
        // A new record starts with 0 gold, so 4321 shows whether this one survived.
        record["gold"] = 4321;
        StoreRecord(dir, record);

        const auto extreme = RunGame(dir, Args(dir, c.now), c.script);
        ASSERT_EQ(extreme.status, 0) << extreme.err;
        const Json written = StoredRecord(dir);
        // A date such as "06/01/2026 11:00:00" has 19 characters; a five-digit year would make it
        // 20.
        for (const char* date : {"lastGetCardTime", "lastLoginTime", "lastRefreshFragmentTime", "installTime"})
            EXPECT_EQ(written[date].get<std::string>().size(), 19u) << date << ": " << written[date];

        const auto next = RunGame(dir, Args(dir, "2026-06-02 09:00:00"), "record\nquit\n");
        ASSERT_EQ(next.status, 0) << next.err;
        EXPECT_EQ(Json::parse(next.out)["gold"], 4321) << "the record is not replaced by a new game";
    }
}

TEST(GameLifecycle, ABadFieldIsRepairedAloneAndKeysOfANewerVersionSurviveARelaunch) {
    TempDir dir;
    ASSERT_EQ(RunGame(dir, Args(dir, "2026-06-01 12:00:00"), "quit\n").status, 0);
    Json record = StoredRecord(dir);
    // Three kinds of field are mixed here: a valid value to keep, a wrongly typed one to reset to
    // null, and an extra key to carry through.
    record["gold"] = 250;
    record["user_name"] = 5;
    record["seasonPass"] = {{"level", 7}};
    StoreRecord(dir, record);

    ASSERT_EQ(RunGame(dir, Args(dir, "2026-06-01 12:05:00"), "quit\n").status, 0);
    const Json stored = StoredRecord(dir);
    EXPECT_EQ(stored["gold"], 250);
    EXPECT_TRUE(stored["user_name"].is_null());
    EXPECT_EQ(stored["seasonPass"], Json({{"level", 7}}));
    engine::SqliteKeyValueStore store(dir.path / "data" / "player.db");
    // The copy is compared as text with the edited record, so key order matters too; its key
    // carries the second launch's time.
    EXPECT_EQ(store.Get("bingoData.damaged.2026-06-01 12:05:00"), record.dump()) << "the original is kept";
}

TEST(GameLifecycle, ADefaultInstallStartsANewPlayerInPackBAndTheSettingCanChooseA) {
    struct Case {
        const char* env;
        bool packB;
    };
    for (const Case c : {Case{"", true}, Case{"VEXORIA_NEW_PLAYER_PACK=A", false}}) {
        SCOPED_TRACE(c.env);
        TempDir dir;
        // "env -u" drops a value inherited from the environment running the tests, which could
        // otherwise decide the default case.
        const auto r = RunGame(dir, Args(dir, "2026-06-01 12:00:00"), "wait 2\nrecord\nquit\n",
                               std::string("env -u VEXORIA_NEW_PLAYER_PACK ") + c.env);
        ASSERT_EQ(r.status, 0) << r.err;
        const Json record = Json::parse(r.out);
        EXPECT_EQ(record["isPackB"], c.packB);
        EXPECT_EQ(record["isPackBThisTime"], c.packB);
    }
}

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/SqliteKeyValueStore.h"
#include "support/GameProcess.h"

// The real game, headless, across launches with the device clock moved: back and forward again, and far
// ahead once (a phone whose clock lost its setting).

namespace {
using vxtest::Quote;
using vxtest::RunGame;
using vxtest::TempDir;
using Json = nlohmann::ordered_json;

std::string Args(const TempDir& dir, const std::string& now) {
    return "--headless --script - --seed 1 --now " + Quote(now) + " --data-dir " + Quote((dir.path / "data").string());
}

Json StoredRecord(const TempDir& dir) {
    engine::SqliteKeyValueStore store(dir.path / "data" / "player.db");
    return Json::parse(store.Get("bingoData").value_or("null"));
}

void EditRecord(const TempDir& dir, const std::function<void(Json&)>& edit) {
    Json record = StoredRecord(dir);
    edit(record);
    engine::SqliteKeyValueStore store(dir.path / "data" / "player.db");
    store.Set("bingoData", record.dump());
}

Json Launch(const TempDir& dir, const std::string& now, const std::string& script = "record\nquit\n") {
    const auto r = RunGame(dir, Args(dir, now), script);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out.empty() ? Json() : Json::parse(r.out.substr(0, r.out.find('\n')));
}

}  // namespace

TEST(ClockChange, AClockSetBackAndRestoredCreditsNoCardsTwice) {
    TempDir dir;
    Launch(dir, "2026-06-01 10:00:00");
    EditRecord(dir, [](Json& r) {
        r["cardNum"] = 0;
        r["lastGetCardTime"] = "06/01/2026 10:00:00";
    });

    // An hour back, a short launch, the clock restored.
    EXPECT_EQ(Launch(dir, "2026-06-01 09:00:00", "wait 30\nrecord\nquit\n")["cardNum"], 0);
    EXPECT_EQ(Launch(dir, "2026-06-01 10:01:00")["cardNum"], 0) << "the hour behind was credited already";
    // Time beyond the latest time seen still refills, as it always did.
    EXPECT_EQ(Launch(dir, "2026-06-01 10:20:00")["cardNum"], 2);

    // Back and forth again and again: never more than the clock's real progress.
    for (const char* now : {"2026-06-01 08:00:00", "2026-06-01 10:25:00", "2026-06-01 07:00:00"})
        Launch(dir, now);
    EXPECT_EQ(Launch(dir, "2026-06-01 10:30:00")["cardNum"], 3);
}

TEST(ClockChange, AnOldRecordWithoutTheLatestTimeSeenLoads) {
    TempDir dir;
    Launch(dir, "2026-06-01 10:00:00");
    EditRecord(dir, [](Json& r) {
        r.erase("latestTimeSeen");
        r.erase("fragmentsClearedAt");
        r.erase("fragmentsCleared");
        r["cardNum"] = 1;
        r["lastGetCardTime"] = "06/01/2026 10:00:00";
        r["gold"] = 90;
    });
    const Json loaded = Launch(dir, "2026-06-01 10:10:00");
    EXPECT_EQ(loaded["gold"], 90);
    EXPECT_EQ(loaded["cardNum"], 2);
    EXPECT_EQ(loaded["latestTimeSeen"], "06/01/2026 10:10:00");
}

TEST(ClockChange, OneLaunchFarAheadFreezesNoDailyResetAndLosesNoFragments) {
    for (const char* ahead : {"2030-06-01 12:00:00", "9999-12-31 23:00:00"}) {
        SCOPED_TRACE(ahead);
        TempDir dir;
        Launch(dir, "2027-01-03 10:00:00");
        EditRecord(dir, [](Json& r) {
            r["phoneFragment"] = 5;
            r["CashFragment"] = 3;
            r["lastRefreshFragmentTime"] = "01/01/2027 09:00:00";
        });

        const Json far = Launch(dir, ahead);
        EXPECT_EQ(far["phoneFragment"], 0) << "nine days and more seem to have passed";

        // The clock is right again: the dates come back to now and the fragments with them.
        const Json back = Launch(dir, "2027-01-03 11:00:00");
        EXPECT_EQ(back["phoneFragment"], 5);
        EXPECT_EQ(back["CashFragment"], 3);
        for (const char* date : {"lastLoginTime", "lastRefreshFragmentTime", "latestTimeSeen", "lastGetCardTime"})
            EXPECT_EQ(back[date], "01/03/2027 11:00:00") << date;

        // The next day is a new day again: its resets and its day count.
        EditRecord(dir, [](Json& r) {
            r["bingoForLuckySpin_Times"] = 7;
            r["totdayGetMoreCardsTimes"] = 4;
            r["mini_Dice_Energy"] = 2;
        });
        const Json next = Launch(dir, "2027-01-04 09:00:00");
        EXPECT_EQ(next["activeDay"], back["activeDay"].get<int>() + 1);
        EXPECT_EQ(next["bingoForLuckySpin_Times"], 100);
        EXPECT_EQ(next["totdayGetMoreCardsTimes"], 0);
        EXPECT_EQ(next["mini_Dice_Energy"], 20);
        EXPECT_EQ(next["phoneFragment"], 5) << "the fragment period runs from the repair, not from the far date";
    }
}

TEST(ClockChange, ADateAFewHoursAheadIsNoClockFault) {
    // A time zone crossed westwards: the dates stay, the day does not roll over twice.
    TempDir dir;
    Launch(dir, "2026-06-01 22:00:00");
    EditRecord(dir, [](Json& r) { r["phoneFragment"] = 4; });
    const Json west = Launch(dir, "2026-06-01 15:00:00");
    EXPECT_EQ(west["lastLoginTime"], "06/01/2026 22:00:00");
    EXPECT_EQ(west["phoneFragment"], 4);
    EXPECT_EQ(Launch(dir, "2026-06-01 23:00:00")["activeDay"], west["activeDay"]);
}

/*
 * Runs the game as a separate process, feeds it a script of clicks and waits, and checks what it
 * prints and saves. MakePlayer launches once to get a record, rewrites it in the database, and the
 * test then launches again on the same data directory. The commands shown, text and record print
 * one line apiece while click and wait print none, so the index of an expected line follows from
 * the order of the script.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "engine/SqliteKeyValueStore.h"
#include "support/GameProcess.h"

// The real game driven headless through the side games the way a player meets them.

namespace {
using vxtest::Quote;
using vxtest::RunGame;
using vxtest::TempDir;
using Json = nlohmann::json;

std::string Args(const TempDir& dir) {
    // Seed and start time are fixed so that runs repeat, and the shared data directory is what
    // carries the edited record from the first launch to the second.
    return "--headless --script - --seed 11 --now '2026-06-01 10:00:00' --data-dir " +
           Quote((dir.path / "data").string());
}

// A returning pack-B player past the tutorial, with `edit` applied to the first launch's record.
template <class Edit>
void MakePlayer(const TempDir& dir, Edit edit) {
    // This launch creates the database and the record; without it there would be nothing to parse
    // below.
    ASSERT_EQ(RunGame(dir, Args(dir), "quit\n").status, 0);
    // The store is local, so it is gone before the test launches the game again.
    engine::SqliteKeyValueStore store(dir.path / "data" / "player.db");
    Json record = Json::parse(*store.Get("bingoData"));
    record["guideStep"] = 5;
    record["hasGetNewPlayerReward"] = true;
    record["hasFirstGetExtraReward"] = Json::array({true, true, true});
    record["isPackB"] = true;
    // Runs after the common fields are set, so a test can override them too.
    edit(record);
    store.Set("bingoData", record.dump());
}

// A newline at the end of the output adds no empty line, which lets the tests compare exact line
// counts.
std::vector<std::string> Lines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Follows one game over through two panels: cashing out the box closes it and brings up the
// leaderboard, which can be left once it has stopped moving.
TEST(SideGamesDriver, AtGameOverAFullMoneyBoxEmptiesAndTheLeaderboardClimbsBeforeItLetsThePlayerGo) {
    TempDir dir;
    MakePlayer(dir, [](Json& r) {
        r["cash_moneyBox"] = 2000;
        r["pig_totalAdTimes"] = 5;
        r["rankOrderLast"] = 100000;
        r["rankOrder"] = 99985;
        r["totalBingNumLast"] = 3;
        r["totalBingoNum"] = 4;
    });
    // A play without daubing: no line, so nothing for the box; it is full, so it offers the cash-out.
    std::string script = "wait 6\nclick MainPanel.playButton\nwait 150\n";
    // Prints the first two lines: the box is open, and its text reads full.
    script += "shown MoneyBoxPanel\ntext MoneyBoxPanel.progressText\nclick MoneyBoxPanel.cashoutButton\nwait 0.5\n";
    script += "shown MoneyBoxPanel\nshown RankPanel\n";
    // While the board moves, continue does nothing.
    script += "wait 0.6\nclick RankPanel.continueButton\nwait 0.2\nshown RankPanel\n";
    // The earlier click came about 1.1 s after the cash-out, while the board still moved. Six more
    // seconds let it come to rest, and the same click now closes it.
    script += "wait 6\ntext RankPanel.selfRankItem/Order\nclick RankPanel.continueButton\nwait 0.5\nshown RankPanel\n";
    script += "record\n";
    const auto r = RunGame(dir, Args(dir), script);
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 8u) << r.out;
    EXPECT_EQ(lines[0], "true");
    // Money is stored in hundredths and shown with three decimals, so 2000 reads 20.000.
    EXPECT_EQ(lines[1], "\"20.000/20.000\"");
    EXPECT_EQ(lines[2], "false");
    EXPECT_EQ(lines[3], "true");
    EXPECT_EQ(lines[4], "true") << "continue closed the board while it moved";
    EXPECT_EQ(lines[5], "\"No.99985\"");
    EXPECT_EQ(lines[6], "false");
    const Json record = Json::parse(lines[7]);
    EXPECT_EQ(record["cash_moneyBox"], 0);
    // The 2000 from the box has moved here, and the box and its ad count are back at 0.
    EXPECT_EQ(record["newPlayerCash"], 2000);
    EXPECT_EQ(record["pig_totalAdTimes"], 0);
    // The order reached becomes the starting point for the next climb: 100000 has turned into
    // 99985.
    EXPECT_EQ(record["rankOrderLast"], 99985);
    EXPECT_EQ(record["totalBingNumLast"], 4);
    EXPECT_EQ(record["completeGameTimes"], 1);
}

TEST(SideGamesDriver, TheLuckySpinGivesAFirstVisitFragmentAndAFreeSpinThroughTheSingleRewardPanel) {
    TempDir dir;
    MakePlayer(dir, [](Json&) {});
    std::string script = "wait 6\nclick MainMenu.phoneButton\nwait 0.5\nshown GetSingleRewardPanel\n";
    script += "click GetSingleRewardPanel.claimButton\nwait 3\nshown GetSingleRewardPanel\n";
    // Looks twice after the spin starts: at 0.5 s the highlight still runs, and 7 s later the
    // prize is up.
    script += "click DrawPhonePanel.spinButton\nwait 0.5\nshown GetSingleRewardPanel\nwait 7\nshown GetSingleRewardPanel\n";
    script += "record\n";
    const auto r = RunGame(dir, Args(dir), script);
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 5u) << r.out;
    EXPECT_EQ(lines[0], "true") << "the first visit's fragment";
    EXPECT_EQ(lines[1], "false");
    EXPECT_EQ(lines[2], "false") << "the prize shows only once the highlight has stopped";
    EXPECT_EQ(lines[3], "true");
    const Json record = Json::parse(lines[4]);
    EXPECT_EQ(record["isFirstEnterDrawPhone"], false);
    EXPECT_EQ(record["bingoForLuckySpin_Times"], 95);
    EXPECT_EQ(record["luckySpinTimes"], 1);
    EXPECT_EQ(record["todayHasSpinFreeLucky"], true);
    // The sum leaves open which of the ten kinds was given. The prize of the spin is still
    // unclaimed on its panel when the record is printed.
    int fragments = 0;
    for (const char* key : {"macFragment", "phoneFragment", "SonyTV_Fragment", "LV_BagFragment", "iPadFragment",
                            "DysonHairDryerFragment", "SwitchFragment", "PhilipsCoffeeMachineFragment",
                            "GucciPerfumeFragment", "ChanelLipstickFragment"})
        fragments += record[key].get<int>();
    EXPECT_EQ(fragments, 1) << "the first visit's fragment is in the record";
}

}  // namespace

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/SqliteKeyValueStore.h"
#include "support/GameProcess.h"

// The real game driven headless through a play, as a player would: the play button, the balls on their
// timer, daubing, and the way back home.

namespace {
using vxtest::Quote;
using vxtest::RunGame;
using vxtest::TempDir;
using Json = nlohmann::ordered_json;

std::string Args(const TempDir& dir) {
    return "--headless --script - --seed 5 --now '2026-06-01 10:00:00' --data-dir " +
           Quote((dir.path / "data").string());
}

// A returning player past the tutorial, in pack A: the first launch's record with the tutorial done.
void MakeReturningPlayer(const TempDir& dir) {
    ASSERT_EQ(RunGame(dir, Args(dir), "quit\n").status, 0);
    engine::SqliteKeyValueStore store(dir.path / "data" / "player.db");
    Json record = Json::parse(*store.Get("bingoData"));
    record["guideStep"] = 5;
    record["hasGetNewPlayerReward"] = true;
    record["hasFirstGetExtraReward"] = Json::array({true, true, true});
    store.Set("bingoData", record.dump());
}

std::vector<std::string> Lines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(PlayDriver, OneCardWithoutDaubingCallsTwentySevenBallsAtFiveSecondsThenGoesHome) {
    TempDir dir;
    MakeReturningPlayer(dir);
    // Home after loading; the first ball comes about 2.4 s after the press (the menu's transition and the
    // ready-go animation), then one every five seconds: the 27th at about 133 s, the end at about 140 s.
    std::string script = "wait 6\nclick MainPanel.playButton\nwait 3\nstate\nwait 5\nstate\nwait 128\nstate\n";
    script += "wait 12\npanels\nrecord\n";
    const auto r = RunGame(dir, Args(dir), script);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 5u) << r.out;

    const Json first = Json::parse(lines[0]);
    EXPECT_EQ(first["gameState"], "Playing");
    EXPECT_EQ(first["cards"], 1);
    EXPECT_EQ(first["called"].size(), 1u);
    EXPECT_EQ(first["ballsLeft"], 26);
    EXPECT_EQ(first["speed"], 1);
    EXPECT_EQ(Json::parse(lines[1])["called"].size(), 2u) << "one more ball five seconds later";
    const Json last = Json::parse(lines[2]);
    EXPECT_EQ(last["called"].size(), 27u);
    EXPECT_EQ(last["ballsLeft"], 0);
    EXPECT_EQ(last["lines"], Json::array({0}));
    EXPECT_EQ(last["rewards"], Json::array());

    // Nothing won: no summary, straight back to the home screen.
    const auto panels = Json::parse(lines[3]);
    EXPECT_NE(std::find(panels.begin(), panels.end(), "MainPanel"), panels.end()) << lines[3];
    EXPECT_EQ(std::find(panels.begin(), panels.end(), "GamePanel"), panels.end()) << lines[3];
    const Json record = Json::parse(lines[4]);
    EXPECT_EQ(record["cardNum"], 5);
    EXPECT_EQ(record["totalPlayTimes"], 1);
    EXPECT_EQ(record["completeGameTimes"], 1);
}

// Settings, tasks and the money box opened from the menu over a running play hold its balls until they close.
TEST(PlayDriver, APopupOpenedOverARunningPlayHoldsItsBallsUntilItCloses) {
    struct Popup {
        const char* open;
        const char* close;
    };
    for (const Popup& p : {Popup{"MainMenu.settingButton", "SettingPanel.closeButton"},
                           Popup{"MainMenu.taskButton", "TaskPanel.closeButton"},
                           Popup{"MainMenu.pigButton", "MoneyBoxPanel.closeButton"}}) {
        SCOPED_TRACE(p.open);
        TempDir dir;
        MakeReturningPlayer(dir);
        const std::string script = std::string("pack B\nwait 6\nclick MainPanel.playButton\nwait 3\nstate\nclick ") +
                                   p.open + "\nwait 30\nstate\nclick " + p.close + "\nwait 7\nstate\n";
        const auto r = RunGame(dir, Args(dir), script);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto lines = Lines(r.out);
        ASSERT_EQ(lines.size(), 3u) << r.out;
        const auto called = [&](int i) { return Json::parse(lines[static_cast<std::size_t>(i)])["called"].size(); };
        EXPECT_EQ(called(0), 1u);
        EXPECT_EQ(called(1), 1u) << "no ball is called while the pop-up is in front";
        EXPECT_GE(called(2), 2u) << "the balls roll again once it has closed";
        EXPECT_EQ(Json::parse(lines[2])["gameState"], "Playing");
    }
}

// A paying cell's coins fly to the gold counter; the counter stays until they land, then counts up.
TEST(PlayDriver, TheGoldCounterCountsUpWhenTheCoinsOfADaubLand) {
    TempDir dir;
    MakeReturningPlayer(dir);
    const std::string script =
        "wait 6\nclick MainPanel.playButton\nwait 40\ntext MainMenu.goldText\ndaub\ntext MainMenu.goldText\n"
        "frames 20\ntext MainMenu.goldText\nframes 20\ntext MainMenu.goldText\nframes 40\ntext MainMenu.goldText\n"
        "record\n";
    const auto r = RunGame(dir, Args(dir), script);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 7u) << r.out;
    const int gold = Json::parse(lines[6])["gold"];
    ASSERT_GT(gold, 0) << "this seed's daub pays gold";
    const auto shown = [&](int i) { return std::stoi(Json::parse(lines[static_cast<std::size_t>(i)]).get<std::string>()); };
    EXPECT_EQ(shown(0), 0);
    EXPECT_EQ(shown(2), 0) << "not at the tap";
    EXPECT_EQ(shown(3), 0) << "not while the coins fly (a third of a second on)";
    EXPECT_GT(shown(4), 0) << "counting up once they landed (two thirds of a second on)";
    EXPECT_LT(shown(4), gold);
    EXPECT_EQ(shown(5), gold) << "at the balance after a second and a third";
}

TEST(PlayDriver, WithoutAPlayStateSaysSoAndDaubTapsNothing) {
    TempDir dir;
    const auto r = RunGame(dir, Args(dir), "wait 6\nstate\ndaub\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "{\"gameState\":\"Unknow\",\"shown\":false}\n0\n");
}

}  // namespace

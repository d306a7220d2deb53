#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "engine/SqliteKeyValueStore.h"
#include "support/GameProcess.h"

// The auto-daub setting through the real game: switched in the settings panel, kept in the record, and a
// play with it on goes exactly as the play of a player who taps every called number.

namespace {
using vxtest::Quote;
using vxtest::RunGame;
using vxtest::TempDir;
using Json = nlohmann::ordered_json;

// Each player's record in its own data folder of the test's folder.
std::string Args(const TempDir& dir, const std::string& player) {
    return "--headless --script - --seed 5 --now '2026-06-01 10:00:00' --data-dir " +
           Quote((dir.path / player).string());
}

void MakeReturningPlayer(const TempDir& dir, const std::string& player) {
    ASSERT_EQ(RunGame(dir, Args(dir, player), "quit\n").status, 0);
    engine::SqliteKeyValueStore store(dir.path / player / "player.db");
    Json record = Json::parse(*store.Get("bingoData"));
    EXPECT_FALSE(record.value("autoDaub", false)) << "off for a new player";
    record["guideStep"] = 5;
    record["hasGetNewPlayerReward"] = true;
    record["hasFirstGetExtraReward"] = Json::array({true, true, true});
    store.Set("bingoData", record.dump());
}

std::vector<std::string> Lines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.front() == '{') lines.push_back(line);  // the JSON lines, not daub counts
    return lines;
}

TEST(AutoDaubDriver, APlayWithAutoDaubGoesAsThePlayOfAPlayerWhoTapsEveryCalledNumber) {
    TempDir dir;
    MakeReturningPlayer(dir, "tapper");
    MakeReturningPlayer(dir, "automatic");

    // The player looks every quarter of a second and taps what was called; up to the first line's wheel,
    // which both plays reach with the same balls called and the same cells paid.
    std::string tapping = "wait 6\nclick MainPanel.playButton\n";
    for (int i = 0; i < 4 * 150; ++i) tapping += "wait 0.25\ndaub\n";
    tapping += "state\nrecord\n";
    const auto t = RunGame(dir, Args(dir, "tapper"), tapping);
    ASSERT_EQ(t.status, 0) << t.err;

    const std::string switching =
        "wait 6\nclick MainMenu.settingButton\nwait 1\nclick SettingPanel.autoDaubButton\n"
        "click SettingPanel.closeButton\nwait 2\nclick MainPanel.playButton\nwait 150\nstate\nrecord\n";
    const auto a = RunGame(dir, Args(dir, "automatic"), switching);
    ASSERT_EQ(a.status, 0) << a.err;

    const auto tl = Lines(t.out), al = Lines(a.out);
    ASSERT_EQ(tl.size(), 2u) << t.out;
    ASSERT_EQ(al.size(), 2u) << a.out;
    const Json ts = Json::parse(tl[0]), as = Json::parse(al[0]);
    EXPECT_EQ(as["called"], ts["called"]);
    EXPECT_EQ(as["lines"], ts["lines"]);
    EXPECT_EQ(as["rewards"], ts["rewards"]);
    EXPECT_EQ(as["meter"], ts["meter"]);
    EXPECT_FALSE(as["rewards"].empty()) << "the cells paid as they do for a tap";
    const Json tr = Json::parse(tl[1]), ar = Json::parse(al[1]);
    for (const char* field : {"gold", "cash", "key", "totalPlayTimes"}) EXPECT_EQ(ar[field], tr[field]) << field;
    EXPECT_TRUE(ar["autoDaub"].get<bool>());

    // The setting is kept for the next launch.
    const auto again = RunGame(dir, Args(dir, "automatic"), "wait 1\nrecord\n");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(Json::parse(Lines(again.out).at(0))["autoDaub"].get<bool>());
}

}  // namespace

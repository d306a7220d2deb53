/*
 * Scripts a headless game up to a command that must fail, then starts it again on the same data
 * folder to read the saved record. The first run shows how the failure is reported, through exit
 * status and error text; the second shows what the failed run left in the save. Both runs must
 * share one TempDir, since the folder carries the state from one process to the next.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"

// The driver's clicks reach only what a player's tap at the button's centre would reach.

namespace {

using vxtest::Quote;
using vxtest::TempDir;

vxtest::RunResult RunPlayer(const TempDir& dir, const std::string& script) {
    return vxtest::RunGame(dir,
                           "--headless --script - --seed 3 --now '2026-05-01 09:30:00' --data-dir " +
                               Quote((dir.path / "data").string()),
                           script, "env -u VEXORIA_FEATURE_SWITCH_URL -u VEXORIA_INSTALL_CHECK_URL");
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    // getline drops the line ends, so "false\n" gives one element and empty output gives none.
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A first launch: the new player's gift, then the guide, cover the play button.
TEST(PlayerReachDriver, AClickOnACoveredButtonFailsNamingTheCoverAndStartsNothing) {
    struct Case {
        const char* before;  // what the player did first
        const char* cover;   // the panel in the way
    };
    for (const Case c : {Case{"", "GetSingleCashPanel"}, Case{"click GetSingleCashPanel.saveButton\n", "GuidePanel"}}) {
        TempDir dir;
        const std::string steps = std::string("wait 6\n") + c.before;
        // clickable prints its answer without failing the script, while the refused click makes
        // the exit status 1, so "false" is all that reaches the output.
        const auto r = RunPlayer(dir, steps + "clickable MainPanel.playButton\nclick MainPanel.playButton\n");
        EXPECT_EQ(r.status, 1) << c.cover;
        EXPECT_EQ(Lines(r.out), std::vector<std::string>{"false"}) << c.cover;
        EXPECT_NE(r.err.find("button 'MainPanel.playButton' is covered"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.cover), std::string::npos) << r.err;

        const auto after = RunPlayer(dir, "record\nquit\n");
        ASSERT_EQ(after.status, 0) << after.err;
        const auto record = nlohmann::json::parse(after.out);
        EXPECT_EQ(record["totalPlayTimes"], 0) << c.cover << ": no play was started under it";
    }
}

TEST(PlayerReachDriver, GrantCreditsButNeverTakesAway) {
    TempDir dir;
    const auto r = RunPlayer(dir, "wait 6\ngrant Key 0\ngrant Key 2\ngrant Key -3\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("line 4"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("negative"), std::string::npos) << r.err;
    const auto after = RunPlayer(dir, "record\nquit\n");
    ASSERT_EQ(after.status, 0) << after.err;
    // 0 + 2 = 2: what was granted before the failing line stays in the save.
    EXPECT_EQ(nlohmann::json::parse(after.out)["key"], 2);
}

}  // namespace

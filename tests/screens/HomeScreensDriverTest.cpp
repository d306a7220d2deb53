#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"

namespace {

// Runs the real game headless in a fresh data folder with a driver script; returns the lines it printed.
std::vector<std::string> RunHome(const std::string& script, const std::string& firstLaunch = "") {
    vxtest::TempDir dir;
    if (!firstLaunch.empty()) {
        const auto first = vxtest::RunGame(dir,
                                           "--headless --script - --seed 7 --now '2026-05-01 09:20:00' --data-dir " +
                                               vxtest::Quote((dir.path / "data").string()),
                                           firstLaunch, "env -u VEXORIA_FEATURE_SWITCH_URL");
        EXPECT_EQ(first.status, 0) << first.err;
    }
    const auto r = vxtest::RunGame(dir,
                                   "--headless --script - --seed 7 --now '2026-05-01 09:30:00' --data-dir " +
                                       vxtest::Quote((dir.path / "data").string()),
                                   script, "env -u VEXORIA_FEATURE_SWITCH_URL");
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Through the headless driver: the game as the player starts it, with no network configured.
TEST(HomeScreensDriver, FirstLaunchWithoutServiceAddressesLoadsForOneSecondThenShowsTheHome) {
    const auto lines = RunHome("wait 0.9\nshown LoadingPanel\nwait 0.2\nshown LoadingPanel\npanels\nquit\n");
    ASSERT_EQ(lines.size(), 3u) << (lines.empty() ? "" : lines.front());
    EXPECT_EQ(lines[0], "true");
    EXPECT_EQ(lines[1], "false");
    // Front to back: the menu above the main panel (pop-ups such as the new-player gift may be in front).
    const auto panels = nlohmann::json::parse(lines[2], nullptr, false);
    ASSERT_TRUE(panels.is_array()) << lines[2];
    const auto names = panels.get<std::vector<std::string>>();
    const auto menu = std::find(names.begin(), names.end(), "MainMenu");
    const auto main = std::find(names.begin(), names.end(), "MainPanel");
    ASSERT_NE(menu, names.end()) << lines[2];
    ASSERT_NE(main, names.end()) << lines[2];
    EXPECT_LT(menu, main);
}

}  // namespace

namespace {

// Scripts name views by the controller's field names, so they do not depend on template view paths.
TEST(HomeScreensDriver, ViewsAreAddressedByTheirControllersFieldNames) {
    // The second launch of a new player who took the gift: nothing covers the home screen.
    const auto lines = RunHome(
        "wait 6\ntext MainPanel.card_numText\nclick MainPanel.more_cardButton\ntext MainPanel.card_play_numText\n"
        "quit\n",
        "wait 6\nclick GetSingleCashPanel.saveButton\nquit\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "\"6\"");
    // A new player is held to one card until the tutorial plays are done.
    EXPECT_EQ(lines[1], "\"1\"");

    vxtest::TempDir dir;
    const auto r = vxtest::RunGame(dir,
                                   "--headless --script - --data-dir " + vxtest::Quote((dir.path / "data").string()),
                                   "wait 6\ntext MainPanel.noSuchField\n", "env -u VEXORIA_FEATURE_SWITCH_URL");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("has no field \"noSuchField\""), std::string::npos) << r.err;
}

}  // namespace

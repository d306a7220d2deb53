#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"

// A new player's first launch, driven headless as the player would: the gift, then the tutorial steps.

namespace {
using vxtest::Quote;
using vxtest::RunGame;
using vxtest::TempDir;
using Json = nlohmann::ordered_json;

struct Lines {
    int status;
    std::vector<std::string> out;
    std::string err;
};

Lines RunScript(const TempDir& dir, const std::string& script) {
    const auto r = RunGame(dir,
                           "--headless --script - --seed 3 --now '2026-05-01 09:30:00' --data-dir " +
                               Quote((dir.path / "data").string()),
                           script, "env -u VEXORIA_FEATURE_SWITCH_URL");
    Lines l{r.status, {}, r.err};
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) l.out.push_back(line);
    return l;
}

TEST(FirstLaunchTutorial, TheGiftLeadsToThePlayStepAndTheGuideCommandTapsItsHole) {
    TempDir dir;
    const auto r = RunScript(dir,
                       "wait 6\n"
                       "shown GetSingleCashPanel\n"
                       "click GetSingleCashPanel.saveButton\n"
                       "shown GuidePanel\n"
                       "guide\n"
                       "shown GuidePanel\n"
                       "record\n"
                       "guide\n");
    // The last line fails: no guide is showing any more.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("line 8: guide"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("no guide is showing"), std::string::npos) << r.err;
    ASSERT_EQ(r.out.size(), 4u) << r.err;
    EXPECT_EQ(r.out[0], "true");
    EXPECT_EQ(r.out[1], "true");
    EXPECT_EQ(r.out[2], "false");
    const Json record = Json::parse(r.out[3]);
    EXPECT_EQ(record["hasGetNewPlayerReward"], true);
    EXPECT_EQ(record["newPlayerCash"], 5000);
    EXPECT_EQ(record["cash"], 0);
    // Outside pack B the cash-out steps are skipped; the play step counts, and the tap in its hole plays.
    EXPECT_EQ(record["guideStep"], 3);
    EXPECT_EQ(record["cardNum"], 5);
}

}  // namespace

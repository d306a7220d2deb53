#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"

// A new player's first launch, driven headless as the player would: the gift, the tutorial steps, the
// tutorial play on its fixed card and the second play's meter step. New players start in pack A here (the
// cash-out steps come only in pack B).

namespace {
using vxtest::Quote;
using vxtest::RunGame;
using vxtest::TempDir;
using Json = nlohmann::ordered_json;

struct Output {
    int status;
    std::vector<std::string> lines;
    std::string err;
};

Output RunScript(const TempDir& dir, const std::string& script) {
    const auto r = RunGame(dir,
                           "--headless --script - --seed 3 --now '2026-05-01 09:30:00' --data-dir " +
                               Quote((dir.path / "data").string()),
                           script, "env -u VEXORIA_FEATURE_SWITCH_URL VEXORIA_NEW_PLAYER_PACK=A");
    Output o{r.status, {}, r.err};
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) o.lines.push_back(line);
    return o;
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
                             "wait 3\n"
                             "shown GuidePanel\n"
                             "guide\n"
                             "guide\n");
    // The last line fails: the card step was tapped, so no guide is showing any more.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("line 11: guide"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("no guide is showing"), std::string::npos) << r.err;
    ASSERT_EQ(r.lines.size(), 5u) << r.err;
    EXPECT_EQ(r.lines[0], "true");
    EXPECT_EQ(r.lines[1], "true");
    EXPECT_EQ(r.lines[2], "false");
    const Json record = Json::parse(r.lines[3]);
    EXPECT_EQ(record["hasGetNewPlayerReward"], true);
    // Pack A's gift is the gold its coins show, not cash.
    EXPECT_EQ(record["gold"], 5000);
    EXPECT_EQ(record["newPlayerCash"], 0);
    EXPECT_EQ(record["cash"], 0);
    // Outside pack B the cash-out steps are skipped; the play step counts, and the tap in its hole plays.
    EXPECT_EQ(record["guideStep"], 3);
    EXPECT_EQ(record["cardNum"], 5);
    // The tutorial play's first ball asks for the card step.
    EXPECT_EQ(r.lines[4], "true");
}

// The two tutorial plays end to end: the fixed card with its balls in order, the card step on cell (0, 0)
// that opens it, the diagonal on the fourth ball, then in the second play the meter step.
TEST(FirstLaunchTutorial, TwoTutorialPlaysFromTheFirstLaunch) {
    TempDir dir;
    std::string script =
        "wait 6\n"
        "click GetSingleCashPanel.saveButton\n"
        "guide\n"       // the play step: one card
        "wait 3\n"      // the menu's transition, ready-go and the first ball
        "state\n"       // 0: paused on the card step
        "wait 10\n"
        "state\n"       // 1: still paused, still one ball
        "guide\n"       // taps cell (0, 0) through the hole: it opens and the play goes on
        "state\n";      // 2
    // Balls two to four, five seconds apart (the first ball's time starts over when the play goes on), daubed
    // as they come.
    for (int i = 0; i < 3; ++i) script += i == 0 ? "wait 5.2\ndaub\nstate\n" : "wait 5\ndaub\nstate\n";  // 3..8
    // The line's wheel opens two seconds later; its first spin of a player's life is the key, declined
    // (a new player sees no interstitial), and the play goes on; the landed sector is lit for a moment before
    // its claim panel comes up. The rest of the play at full speed.
    script +=
        "wait 8\n"
        "click GetSingleRewardPanel.closeButton\n"
        "wait 0.5\n"
        "click GamePanel.button_SpeedUp\n"
        "click GamePanel.button_SpeedUp\n"
        "wait 60\n"
        "state\n"       // 9
        "panels\n"      // 10
        "record\n"      // 11
        "click GameOverPanel.againButton\n"
        "wait 3\n"
        "state\n"       // 12: the second play, paused on the meter step
        "shown GuidePanel\n"  // 13
        "text GuidePanel.textExtra_prop_guide\n"  // 14
        "guide\n"
        "state\n"       // 15
        "record\n";     // 16
    const auto r = RunScript(dir, script);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 17u) << r.err;
    const auto state = [&](std::size_t i) { return Json::parse(r.lines.at(i)); };

    EXPECT_EQ(state(0)["called"], Json::array({8}));
    EXPECT_EQ(state(0)["paused"], true);
    EXPECT_EQ(state(1)["called"], Json::array({8}));
    EXPECT_EQ(state(2)["paused"], false);

    // 55, 69 and 29 close the diagonal with the opened 8 and the free centre.
    const int expectedBalls[] = {55, 69, 29};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("ball " + std::to_string(i + 2));
        EXPECT_EQ(r.lines.at(static_cast<std::size_t>(3 + 2 * i)), "1") << "the called number is on the card";
        const Json s = state(static_cast<std::size_t>(4 + 2 * i));
        EXPECT_EQ(s["called"].back(), expectedBalls[i]);
        EXPECT_EQ(s["lines"], Json::array({i == 2 ? 1 : 0}));
    }

    const Json end = state(9);
    EXPECT_EQ(end["gameState"], "GameOver");
    EXPECT_EQ(end["called"].size(), 27u);
    EXPECT_EQ(end["called"][26], 1) << "the fixed balls, in their order";
    EXPECT_FALSE(end["rewards"].empty());
    EXPECT_EQ(Json::parse(r.lines[10])[0], "GameOverPanel");
    const Json afterFirst = state(11);
    EXPECT_EQ(afterFirst["guideStep"], 4);
    EXPECT_EQ(afterFirst["completeGameTimes"], 1);

    // The second play: a generated card, the meter showing, and the meter step on its first ball.
    const Json second = state(12);
    EXPECT_EQ(second["gameState"], "Playing");
    EXPECT_EQ(second["called"].size(), 1u);
    EXPECT_EQ(second["paused"], true);
    EXPECT_EQ(r.lines[13], "true");
    EXPECT_EQ(Json::parse(r.lines[14]), "Daub numbers to fill this meter and win extra rewards!");
    EXPECT_EQ(state(15)["paused"], false);
    const Json afterSecond = state(16);
    EXPECT_EQ(afterSecond["guideStep"], 5);
    EXPECT_EQ(afterSecond["cardNum"], 4);
    EXPECT_EQ(afterSecond["totalPlayTimes"], 2);
}

}  // namespace

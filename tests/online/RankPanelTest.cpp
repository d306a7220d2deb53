#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "online/Pop_RankPanel.h"
#include "rewards/SideGamesFixture.h"
#include "support/NameBoxCheck.h"

namespace sidetest {
namespace {

using Out_Module::Pop_RankPanel;
using Out_Module::RankItemData;

// Ten stored rivals: row j is position 10 − j, scores 100 for position 1 down to 10 for position 10.
std::vector<RankItemData> TopTen() {
    std::vector<RankItemData> rows;
    for (int j = 0; j < 10; ++j) rows.emplace_back(1001 + j, "Rival" + std::to_string(10 - j), 10 * (j + 1));
    return rows;
}

class RankPanelTest : public SideGamesTest {
protected:
    void SetUp() override {
        SideGamesTest::SetUp();
        Out_Module::PanelRegistry::Register<Pop_RankPanel>(PanelType::RankPanel);
    }
    // Opens the board after a play that took the player from `last` to `now`, as the play does.
    Pop_RankPanel& ShowClimb(int last, int now, int lastScore = 3, int score = 4) {
        Home([&](SaveData& d) {
            d.rankOrderLast = last;
            d.rankOrder = now;
            d.totalBingNumLast = lastScore;
            d.totalBingoNum = score;
            d.user_name = "Mia";
            if (last <= 30) d.rankTop10 = TopTen();
        });
        Open(PanelType::GamePanel, PanelType::MainMenu, {1});
        Open(PanelType::RankPanel, PanelType::GamePanel);
        return PanelOf<Pop_RankPanel>(PanelType::RankPanel);
    }
    // Runs until the board is still; the seconds that took.
    double RunBoard(Pop_RankPanel& panel, double limit = 60) {
        double t = 0;
        Run(0.45);  // the show animation
        while (panel.isAnimation && t < limit) {
            Run(1.0 / 60);
            t += 1.0 / 60;
        }
        return t;
    }
    static std::vector<int> Orders(const Pop_RankPanel& panel) {
        std::vector<int> out;
        for (const auto* row : panel.allRankItems) out.push_back(row->GetOrder());
        return out;
    }
};

// Every rank row, the player's own included, shows any name on one line inside its box.
TEST_F(RankPanelTest, EveryNameStaysOnOneLineInsideItsRow) {
    auto& panel = ShowClimb(5, 2, 35, 40);
    RunBoard(panel);
    const auto& names = vxtest::HostileNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].what);
        auto& row = *panel.allRankItems[i % panel.allRankItems.size()];
        row.Init(row.GetOrder(), nullptr, names[i].text, 10);
        panel.selfRankItem.Init(panel.selfRankItem.GetOrder(), nullptr, names[i].text, 40);
        const auto problems = vxtest::CheckNameBoxes(panel.Root(), 540, 960, "en");
        EXPECT_TRUE(problems.empty()) << vxtest::Lines(problems);
    }
}

TEST_F(RankPanelTest, FromFiveToTwoTheStoredRivalsPassAndThePlayerRisesIntoTheSecondSlot) {
    auto& panel = ShowClimb(5, 2, 35, 40);
    // The player stands fourth, the stored rivals for 4, 3 and 2 above, the board below with robot rivals.
    EXPECT_EQ(Orders(panel), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(panel.allRankItems[0]->textName.GetText(), "Rival2");
    EXPECT_EQ(panel.allRankItems[2]->GetBingoNum(), 70);
    EXPECT_EQ(panel.selfRankItem.GetOrder(), 5);
    EXPECT_EQ(panel.selfRankItem.textName.GetText(), "Mia");
    EXPECT_EQ(panel.selfRankItem.textScore.GetText(), "40");
    const float slot4 = panel.selfRankItem.Owner().LocalPosition().y;
    EXPECT_FLOAT_EQ(slot4, panel.selfOriginPosY);

    Run(0.45);
    ASSERT_TRUE(panel.isAnimation);
    panel.continueButton.Click();
    panel.closeButton.Click();
    EXPECT_TRUE(Shown(PanelType::RankPanel));
    // The first place comes in from the stored rivals; then the player's row rises for
    // playerIndex − newOrder + 1 = 2 seconds.
    double t = 0, firstPlaceAt = -1;
    std::string firstName;
    while (panel.isAnimation && t < 10) {
        Run(1.0 / 60);
        t += 1.0 / 60;
        if (firstPlaceAt < 0 && panel.allRankItems[0]->GetOrder() == 1) {
            firstPlaceAt = t;
            firstName = panel.allRankItems[0]->textName.GetText();
        }
    }
    EXPECT_FALSE(panel.isAnimation);
    EXPECT_EQ(firstName, "Rival1");
    EXPECT_GT(firstPlaceAt, 0.1);
    EXPECT_NEAR(t - firstPlaceAt, 2.0 + 0.25, 0.3);
    EXPECT_EQ(panel.selfRankItem.GetOrder(), 2);
    EXPECT_EQ(panel.selfRankItem.textScore.GetText(), "40");
    // The board stands one row down, so the second place is one slot above the fourth.
    EXPECT_FLOAT_EQ(panel.selfRankItem.Owner().LocalPosition().y, slot4 + Pop_RankPanel::RankSpace);
    // The rivals passed moved down a place and none left the board; the player shows once.
    std::vector<std::string> board;
    for (int d = 0; d < 7; ++d)
        for (const auto* row : panel.allRankItems)
            if (row->Owner().SiblingIndex() == d)
                board.push_back(row->textOrder.GetText() + " " + row->textName.GetText());
    EXPECT_EQ(board, (std::vector<std::string>{"No.1 Rival1", " ", "No.3 Rival2", "No.4 Rival3", "No.5 Rival4",
                                               "No.6 Rival6", "No.7 Rival7"}));
    EXPECT_EQ(Data().rankOrderLast, 2);
    EXPECT_EQ(Data().totalBingNumLast, 40);

    panel.continueButton.Click();
    EXPECT_FALSE(Shown(PanelType::RankPanel));
    const auto messages = CallsTo(PanelType::GamePanel, "message");
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), (paneltest::Call{"message", PanelType::GamePanel, PanelType::RankPanel, {}}));
}

TEST_F(RankPanelTest, AFarClimbScrollsPastRobotRivalsWithScoresBetweenTheLastAndTheNewScore) {
    auto& panel = ShowClimb(100000, 99985, 3, 4);
    for (int k = 0; k < 8; ++k)
        if (k != 3) EXPECT_NE(panel.allRankItems[static_cast<std::size_t>(k)]->textName.GetText(), "Mia");
    RunBoard(panel);
    EXPECT_EQ(panel.selfRankItem.GetOrder(), 99985);
    // The two rivals just above are robots from the name list, scored between 3 and 4.
    const auto& names = Out_Module::ConfigManager::RobotNameList()->nameList;
    for (int k = 0; k < 2; ++k) {
        const auto& row = *panel.allRankItems[static_cast<std::size_t>(k)];
        EXPECT_NE(std::find(names.begin(), names.end(), row.textName.GetText()), names.end());
        EXPECT_GE(row.GetBingoNum(), 3);
        EXPECT_LE(row.GetBingoNum(), 4);
    }
    EXPECT_EQ(Data().rankOrderLast, 99985);
}

TEST_F(RankPanelTest, APositionThatDidNotImproveShowsStillAndKeepsTheStoredValues) {
    auto& panel = ShowClimb(40, 40, 9, 9);
    Run(1.0);
    EXPECT_FALSE(panel.isAnimation);
    EXPECT_EQ(panel.selfRankItem.GetOrder(), 40);
    panel.closeButton.Click();
    EXPECT_FALSE(Shown(PanelType::RankPanel));
    EXPECT_EQ(Data().rankOrderLast, 40);

    // A player without a name (offline, never renamed) still finds their row.
    for (const std::optional<std::string>& name : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        Data().user_name = name;
        Open(PanelType::RankPanel, PanelType::MainMenu);
        EXPECT_EQ(panel.selfRankItem.textName.GetText(), "You");
        panel.closeButton.Click();
    }
}

// A climb whose scroll stops with the player's row over the board's third row (no final move): the player
// shows once, and the rival at the new position, just passed, stands a place lower instead of vanishing under
// the player's row. Rows as the board shows them, top first (seven are in sight).
TEST_F(RankPanelTest, AfterAClimbThePlayerShowsOnceAndTheRivalPassedStaysOnTheBoard) {
    struct Climb {
        int from;
        int to;
        std::vector<std::string> board;  // the rows in sight; the player's own row stands over the blank one
    };
    const std::vector<Climb> climbs = {
        {7, 5, {"No.3 Rival3", "No.4 Rival4", " ", "No.6 Rival5", "No.7 Rival6", "No.8 Rival8", "No.9 Rival9"}},
        {10, 6, {"No.4 Rival4", "No.5 Rival5", " ", "No.7 Rival6", "No.8 Rival7", "No.9 Rival8", "No.10 Rival9"}},
        {9, 8, {"No.6 Rival6", "No.7 Rival7", " ", "No.9 Rival8", "No.10 Rival10"}},
        {12, 11, {"No.9 Rival9", "No.10 Rival10", " "}},
        {100, 90, {}},
    };
    for (const Climb& c : climbs) {
        SCOPED_TRACE(std::to_string(c.from) + " → " + std::to_string(c.to));
        auto& panel = ShowClimb(c.from, c.to, 3, 40);
        Data().user_name.reset();  // no name: both the player's row and the board's own line would read "You"
        Open(PanelType::RankPanel, PanelType::GamePanel);
        RunBoard(panel);
        std::vector<std::string> board;
        for (int d = 0; d < 7; ++d)
            for (const auto* row : panel.allRankItems)
                if (row->Owner().SiblingIndex() == d) board.push_back(row->textOrder.GetText() + " " + row->textName.GetText());
        ASSERT_GE(board.size(), c.board.size());
        EXPECT_EQ(std::vector<std::string>(board.begin(), board.begin() + static_cast<long>(c.board.size())), c.board);
        EXPECT_EQ(panel.selfRankItem.GetOrder(), c.to);
        EXPECT_EQ(panel.selfRankItem.textName.GetText(), "You");
        // Under the player's row only the blank; every other row in sight is a rival with a place of its own.
        EXPECT_EQ(board[2], " ");
        for (int d = 0; d < 7; ++d) {
            if (d == 2) continue;
            EXPECT_EQ(board[static_cast<std::size_t>(d)].find("You"), std::string::npos) << board[static_cast<std::size_t>(d)];
            EXPECT_EQ(board[static_cast<std::size_t>(d)].rfind("No." + std::to_string(c.to - 2 + d) + " ", 0), 0u)
                << board[static_cast<std::size_t>(d)];
        }
        TearDown();
        SetUp();
    }
}

// From any position to any better one the board comes to rest within a few seconds: far climbs jump four
// tenths of the remaining way per row, so the rows scrolled grow only with the logarithm of the distance.
TEST_F(RankPanelTest, AnyClimbEndsInBoundedTime) {
    struct Climb {
        int from;
        int to;
    };
    const std::vector<Climb> climbs = {{4, 1},      {4, 3},       {5, 2},        {12, 1},     {12, 11},
                                       {28, 1},     {100, 1},     {100, 99},     {1000, 10},  {100000, 1},
                                       {100000, 2}, {100000, 99999}, {100000, 50000}, {INT_MAX, 1}, {INT_MAX, INT_MAX - 1}};
    double worst = 0;
    for (const Climb& c : climbs) {
        SCOPED_TRACE(std::to_string(c.from) + " → " + std::to_string(c.to));
        auto& panel = ShowClimb(c.from, c.to, 3, 40);
        const double seconds = RunBoard(panel);
        EXPECT_FALSE(panel.isAnimation);
        EXPECT_EQ(panel.selfRankItem.GetOrder(), c.to);
        EXPECT_EQ(Data().rankOrderLast, c.to);
        worst = std::max(worst, seconds);
        RecordProperty("seconds_" + std::to_string(c.from) + "_" + std::to_string(c.to), std::to_string(seconds));
        // At most: the rows of the climb at full speed, the slow run-in near the goal, a three-second final move.
        EXPECT_LT(seconds, 8.0);
        TearDown();
        SetUp();
    }
    RecordProperty("worst_seconds", std::to_string(worst));
}

}  // namespace
}  // namespace sidetest

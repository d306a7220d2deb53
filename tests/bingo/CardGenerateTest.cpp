#include <algorithm>
#include <cmath>
#include <vector>

#include "bingo/PlayFixture.h"

namespace playtest {
namespace {

using engine::ui::Vec2;

// ---- Layout ----

struct LayoutCase {
    int cards;
    std::vector<Vec2> panelPos;
    Vec2 panelSize;
    Vec2 cellSize;
    int fontSize;
};

class PlayLayoutTest : public PlayTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(PlayLayoutTest, CardsAndCellsSitAtTheTablesPointsWithTheirFontSize) {
    const LayoutCase& c = GetParam();
    // A four-card play first, so that a smaller play must also hide the panels it does not use.
    StartPlay(4);
    Out_Module::UIManager::HidePanel(PanelRoot(PanelType::GamePanel));
    StartPlay(c.cards);

    auto& play = Play();
    ASSERT_GE(play.all_panel.size(), 4u);
    for (std::size_t p = 0; p < play.all_panel.size(); ++p) {
        auto& panel = *play.all_panel[p];
        if (p >= c.panelPos.size()) {
            EXPECT_FALSE(panel.ActiveSelf()) << "panel " << p;
            continue;
        }
        EXPECT_TRUE(panel.ActiveSelf()) << "panel " << p;
        EXPECT_NEAR(panel.LocalPosition().x, c.panelPos[p].x, 1e-3) << "panel " << p;
        EXPECT_NEAR(panel.LocalPosition().y, c.panelPos[p].y, 1e-3) << "panel " << p;
        EXPECT_NEAR(panel.Size().x, c.panelSize.x, 1e-3);
        EXPECT_NEAR(panel.Size().y, c.panelSize.y, 1e-3);
        EXPECT_FALSE(play.all_panel_bingo[p]->ActiveSelf());
    }
    for (int p = 0; p < c.cards; ++p)
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) {
                auto& cell = Cell(p, x, y);
                EXPECT_EQ(cell.Rect().Parent(), play.all_panel[static_cast<std::size_t>(p)]);
                EXPECT_NEAR(cell.Rect().Size().x, c.cellSize.x, 1e-3);
                EXPECT_EQ(cell.numText.FontSize(), static_cast<float>(c.fontSize));
                EXPECT_EQ(cell.numText.GetText(), CellData(p, x, y).num == -1 ? "" : std::to_string(CellData(p, x, y).num));
            }
    // Cell (0, 0) and (4, 4) of the first card by the layout formula.
    const int g = c.cards == 1 ? 0 : c.cards == 2 ? 1 : 2;
    const float x0 = CardGenerate::LeftOffset[g] - c.panelSize.x / 2 + c.cellSize.x / 2;
    const float y0 = c.panelSize.y / 2 - c.cellSize.y / 2 - CardGenerate::UpOffset[g];
    EXPECT_NEAR(Cell(0, 0, 0).Rect().LocalPosition().x, x0, 1e-3);
    EXPECT_NEAR(Cell(0, 0, 0).Rect().LocalPosition().y, y0, 1e-3);
    EXPECT_NEAR(Cell(0, 4, 4).Rect().LocalPosition().x, x0 + 4 * CardGenerate::HorizontalInterval[g], 1e-3);
    EXPECT_NEAR(Cell(0, 4, 4).Rect().LocalPosition().y, y0 - 4 * CardGenerate::VerticalInterval[g], 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cards, PlayLayoutTest,
    ::testing::Values(LayoutCase{1, {{-5, -33.6f}}, {749, 792}, {139.5882f, 129.5011f}, 85},
                      LayoutCase{2, {{10.59f, 199}, {9.54f, -549}}, {687.8f, 724}, {127.4598f, 120.0679f}, 70},
                      LayoutCase{4, {{-256.1f, 212}, {256.1f, 212}, {256.1f, -346.8f}, {-256.1f, -346.8f}},
                                 {495.5067f, 520.6079f}, {91.09601f, 85.81294f}, 50}),
    [](const auto& info) { return std::to_string(info.param.cards) + "Cards"; });

TEST_F(PlayTest, TheCardsFitTheScreensRoomAndClearTheMenusSideColumnInPackB) {
    StoreRecord([](SaveData& d) { d.isPackBThisTime = true; });
    StartPlay(4);
    auto& play = Play();
    // Every card lies inside the canvas, right of the menu's side column.
    for (int p = 0; p < 4; ++p) {
        Vec2 corners[4];
        play.all_panel[static_cast<std::size_t>(p)]->WorldCorners(corners);
        EXPECT_GE(corners[0].x, 140.0f) << p;
        EXPECT_LE(corners[2].x, 1080.0f) << p;
        EXPECT_GE(corners[0].y, 0.0f) << p;
        EXPECT_LE(corners[2].y, 1920.0f) << p;
    }
}

// ---- Balls ----

// The game time at which each ball of the play was called, over `seconds`.
std::vector<double> BallTimes(PlayTest& t, double seconds, const std::function<void()>& atStart = {}) {
    std::vector<double> times;
    if (atStart) atStart();
    std::size_t seen = CardGenerate::Instance->hasShowBallNums.size();
    const double step = 1.0 / 60.0;
    for (double now = 0; now < seconds; now += step) {
        t.Frame(step);
        const std::size_t called = CardGenerate::Instance->hasShowBallNums.size();
        if (called != seen) times.push_back(now);
        seen = called;
    }
    return times;
}

TEST_F(PlayTest, TheSpeedButtonCyclesOneTwoThreeAndSetsTheBallTime) {
    StartPlay(1);
    auto& play = Play();
    struct Case {
        int presses;
        int speed;
        const char* label;
        double seconds;
    };
    // Each ball waits one frame for its view besides its time.
    for (const Case& c : {Case{1, 2, "2X", 2.5}, Case{1, 3, "3X", 5.0 / 3.0}, Case{1, 1, "1X", 5.0}}) {
        for (int i = 0; i < c.presses; ++i) play.button_SpeedUp.Click();
        EXPECT_EQ(play.GenerateBallSpeed, c.speed);
        EXPECT_EQ(play.text_Speed.GetText(), c.label);
        // The ball under way when the speed changed is not measured.
        const auto times = BallTimes(*this, 3 * c.seconds + 6);
        ASSERT_GE(times.size(), 3u) << c.label;
        for (std::size_t i = 2; i < times.size(); ++i)
            EXPECT_NEAR(times[i] - times[i - 1], c.seconds, 2.5 / 60.0) << c.label << " ball " << i;
    }
}

TEST_F(PlayTest, TheStripIsARingOfSixViewsAndTheSeventhBallReusesTheFirst) {
    StartPlay(1);
    auto& play = Play();
    ASSERT_TRUE(RunUntil([&] { return play.hasShowBallNums.size() == 6; }, 40));
    ASSERT_EQ(play.card_Nexts.size(), 6u);
    Out_Module::Card_Next* first = play.card_Nexts[0];
    ASSERT_TRUE(RunUntil([&] { return play.hasShowBallNums.size() == 7; }, 10));
    EXPECT_EQ(play.card_Nexts.size(), 6u);
    EXPECT_EQ(first->numText.GetText(), std::to_string(play.hasShowBallNums.back()));
    // The current ball is the first in the strip and outside its layout; the one before it has shrunk.
    EXPECT_EQ(first->Rect().SiblingIndex(), 0);
    EXPECT_TRUE(first->Element().IgnoreLayout());
    EXPECT_FALSE(play.card_Nexts[5]->Element().IgnoreLayout());
    EXPECT_NEAR(play.card_Nexts[5]->Rect().LocalScale().x, CardGenerate::oldBallScale.x, 1e-5);
    EXPECT_LT(play.card_Nexts[1]->Rect().LocalScale().x, play.card_Nexts[5]->Rect().LocalScale().x);
    EXPECT_EQ(play.ball_left_numText.GetText(), "20");
}

}  // namespace
}  // namespace playtest

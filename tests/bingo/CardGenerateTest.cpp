/*
 * Plays whole rounds of the game screen on simulated frames and checks the card layout, the
 * calling of balls, pausing, finished lines, keys, buttons, the end of a play and the tutorial
 * plays. A test first sets the record or swaps panels for probes, then opens the play, because
 * both are read as it runs. It moves time on with Frame, Run or RunUntil and talks to the play by
 * button clicks, forced cells and panel messages. It then looks at the play's fields, the saved
 * record and the calls the probes noted.
 */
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
    // One point for each card in play. Its length also tells the test where the unused panels
    // begin, so it must match `cards`.
    std::vector<Vec2> panelPos;
    Vec2 panelSize;
    // The width is compared with each cell directly; the height only enters the position formula,
    // where it is multiplied by the stretch.
    Vec2 cellSize;
    int fontSize;
};

class PlayLayoutTest : public PlayTest, public ::testing::WithParamInterface<LayoutCase> {};

// Positions and heights are checked with the stretch k applied and widths without it, so the same
// table holds on a screen with height to spare.
TEST_P(PlayLayoutTest, CardsAndCellsSitAtTheTablesPointsWithTheirFontSize) {
    const LayoutCase& c = GetParam();
    // A four-card play first, so that a smaller play must also hide the panels it does not use.
    StartPlay(4);
    Out_Module::UIManager::HidePanel(PanelRoot(PanelType::GamePanel));
    StartPlay(c.cards);

    auto& play = Play();
    ASSERT_GE(play.all_panel.size(), 4u);
    // Where the screen leaves height over, the rows are drawn taller by the play's stretch (1 when it does not).
    const float k = play.CardStretch();
    // Picks the column of the CardGenerate tables: one card uses entry 0, two cards entry 1 and
    // four cards entry 2.
    const int layout = c.cards == 1 ? 0 : c.cards == 2 ? 1 : 2;
    // The strip at the top of a card keeps its height; only what lies below it is stretched. With
    // k = 1 the expected height falls back to the table's own panel height.
    const float up = CardGenerate::UpOffset[layout];
    for (std::size_t p = 0; p < play.all_panel.size(); ++p) {
        auto& panel = *play.all_panel[p];
        // The panels outlive a play, so after the four-card play a one-card play must leave panels
        // 1, 2 and 3 inactive.
        if (p >= c.panelPos.size()) {
            EXPECT_FALSE(panel.ActiveSelf()) << "panel " << p;
            continue;
        }
        EXPECT_TRUE(panel.ActiveSelf()) << "panel " << p;
        EXPECT_NEAR(panel.LocalPosition().x, c.panelPos[p].x, 1e-3) << "panel " << p;
        EXPECT_NEAR(panel.LocalPosition().y, c.panelPos[p].y * k, 1e-3) << "panel " << p;
        EXPECT_NEAR(panel.Size().x, c.panelSize.x, 1e-3);
        EXPECT_NEAR(panel.Size().y, up + (c.panelSize.y - up) * k, 1e-3);
        EXPECT_FALSE(play.all_panel_bingo[p]->ActiveSelf());
    }
    for (int p = 0; p < c.cards; ++p)
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) {
                auto& cell = Cell(p, x, y);
                EXPECT_EQ(cell.Rect().Parent(), play.all_panel[static_cast<std::size_t>(p)]);
                EXPECT_NEAR(cell.Rect().Size().x, c.cellSize.x, 1e-3);
                EXPECT_EQ(cell.numText.FontSize(), static_cast<float>(c.fontSize));
                // A number of -1 marks a cell without one, and its text must be empty instead of
                // showing "-1".
                EXPECT_EQ(cell.numText.GetText(), CellData(p, x, y).num == -1 ? "" : std::to_string(CellData(p, x, y).num));
            }
    // Cell (0, 0) and (4, 4) of the first card by the layout formula.
    const int g = c.cards == 1 ? 0 : c.cards == 2 ? 1 : 2;
    // Centre of the leftmost column, measured from the panel's centre. For one card that is -374.5
    // + 69.7941 = -304.7059, plus the left offset.
    const float x0 = CardGenerate::LeftOffset[g] - c.panelSize.x / 2 + c.cellSize.x / 2;
    // Centre of the top row: half the stretched panel, less half a stretched cell, less the
    // unstretched top strip. For one card with k = 1 that is 396 - 64.75 = 331.25 before the strip
    // is taken off.
    const float y0 = (up + (c.panelSize.y - up) * k) / 2 - c.cellSize.y * k / 2 - CardGenerate::UpOffset[g];
    EXPECT_NEAR(Cell(0, 0, 0).Rect().LocalPosition().x, x0, 1e-3);
    EXPECT_NEAR(Cell(0, 0, 0).Rect().LocalPosition().y, y0, 1e-3);
    EXPECT_NEAR(Cell(0, 4, 4).Rect().LocalPosition().x, x0 + 4 * CardGenerate::HorizontalInterval[g], 1e-3);
    // Local y grows upwards, so the fifth row lies four stretched intervals below the first.
    EXPECT_NEAR(Cell(0, 4, 4).Rect().LocalPosition().y, y0 - 4 * CardGenerate::VerticalInterval[g] * k, 1e-3);
}

// The last argument names the runs 1Cards, 2Cards and 4Cards, so a failure tells which layout
// broke.
INSTANTIATE_TEST_SUITE_P(
    Cards, PlayLayoutTest,
    ::testing::Values(LayoutCase{1, {{-5, -33.6f}}, {749, 792}, {139.5882f, 129.5011f}, 85},
                      LayoutCase{2, {{10.59f, 199}, {9.54f, -549}}, {687.8f, 724}, {127.4598f, 120.0679f}, 70},
                      LayoutCase{4, {{-256.1f, 212}, {256.1f, 212}, {256.1f, -346.8f}, {-256.1f, -346.8f}},
                                 {495.5067f, 520.6079f}, {91.09601f, 85.81294f}, 50}),
    [](const auto& info) { return std::to_string(info.param.cards) + "Cards"; });

TEST_F(PlayTest, TheCardsFitTheScreensRoomAndClearTheMenusSideColumnInPackB) {
    // Stored before StartPlay, so that the cards are laid out with the pack already chosen.
    StoreRecord([](SaveData& d) { d.isPackBThisTime = true; });
    StartPlay(4);
    auto& play = Play();
    // Every card lies inside the canvas, clear of the menu's side column (140 wide, reaching 810 units
    // below the top of a 9:16 screen): right of it or below it.
    for (int p = 0; p < 4; ++p) {
        Vec2 corners[4];
        play.all_panel[static_cast<std::size_t>(p)]->WorldCorners(corners);
        // Corner 0 is the lower left and corner 2 the upper right, with y counted from the bottom.
        // A card passes if it starts right of 140 or if its top is no higher than 1920 - 810 =
        // 1110.
        EXPECT_TRUE(corners[0].x >= 140.0f || corners[2].y <= 1920.0f - 810.0f) << p;
        EXPECT_GE(corners[0].x, 0.0f) << p;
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
    // Starts from the balls already called, so only calls made during this measurement give a
    // time.
    std::size_t seen = CardGenerate::Instance->hasShowBallNums.size();
    const double step = 1.0 / 60.0;
    for (double now = 0; now < seconds; now += step) {
        t.Frame(step);
        const std::size_t called = CardGenerate::Instance->hasShowBallNums.size();
        // The time noted is that of the frame's start, not its end. The offset is the same for
        // every ball and drops out when two times are subtracted.
        if (called != seen) times.push_back(now);
        seen = called;
    }
    return times;
}

// Each case presses once more and goes on from the speed the case before left: 1 to 2, 2 to 3,
// then round to 1. The ball time is five seconds divided by the speed.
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
        // Three calls are the fewest that give one gap to check, since the gap after the first
        // call is skipped.
        ASSERT_GE(times.size(), 3u) << c.label;
        // The tolerance of 2.5 frames covers the extra frame a ball waits for its view and the
        // rounding of call times to whole frames.
        for (std::size_t i = 2; i < times.size(); ++i)
            EXPECT_NEAR(times[i] - times[i - 1], c.seconds, 2.5 / 60.0) << c.label << " ball " << i;
    }
}

TEST_F(PlayTest, TheStripIsARingOfSixViewsAndTheSeventhBallReusesTheFirst) {
    StartPlay(1);
    auto& play = Play();
    ASSERT_TRUE(RunUntil([&] { return play.hasShowBallNums.size() == 6; }, 40));
    ASSERT_EQ(play.card_Nexts.size(), 6u);
    // Kept from before the seventh ball: the same object must show the new number afterwards,
    // which proves the view was used again and not replaced by a fresh one.
    Out_Module::Card_Next* first = play.card_Nexts[0];
    ASSERT_TRUE(RunUntil([&] { return play.hasShowBallNums.size() == 7; }, 10));
    EXPECT_EQ(play.card_Nexts.size(), 6u);
    EXPECT_EQ(first->numText.GetText(), std::to_string(play.hasShowBallNums.back()));
    // The current ball is the first in the strip and outside its layout; the one before it has shrunk, and
    // every older one has its size: none draws its letter or number under 36 units (1080 wide).
    EXPECT_EQ(first->Rect().SiblingIndex(), 0);
    EXPECT_TRUE(first->Element().IgnoreLayout());
    // Entry 5 is the sixth ball, the one called just before the current one, so it has already
    // gone back into the row.
    EXPECT_FALSE(play.card_Nexts[5]->Element().IgnoreLayout());
    EXPECT_NEAR(play.card_Nexts[5]->Rect().LocalScale().x, CardGenerate::oldBallScale.x, 1e-5);
    for (Out_Module::Card_Next* ball : play.card_Nexts) {
        if (ball == first) continue;  // still growing in
        const float scale = ball->Rect().LocalScale().x;
        EXPECT_GE(scale, CardGenerate::oldBallScale.x - 1e-5f);
        // What the player sees is the font size times the ball's scale, so shrinking a ball needs
        // a larger font to stay readable. The bound of 35.5 leaves half a unit under 36.
        EXPECT_GE(ball->characterText.FontSize() * scale, 35.5f) << ball->characterText.GetText();
        EXPECT_GE(ball->numText.FontSize() * scale, 35.5f) << ball->numText.GetText();
    }
    // A play starts with 27 balls, and 27 - 7 = 20.
    EXPECT_EQ(play.ball_left_numText.GetText(), "20");
}

}  // namespace
}  // namespace playtest

namespace playtest {
namespace {

// ---- Pause and resume ----

TEST_F(PlayTest, PausingFromTheMainMenuFreezesBallsTimerAndMeterUntilResumed) {
    StartPlay(1);
    auto& play = Play();
    ASSERT_TRUE(RunUntil([&] { return play.hasShowBallNums.size() == 2; }, 20));
    Run(1.0);
    ASSERT_GE(DaubAll() + 1, 1);
    // One open waits for the meter; then the menu pauses the play.
    play.clickBingoCardTime = 1;
    // The menu's message carries 1 to pause and 0 to resume.
    Out_Module::UIManager::SendMessageToPanel(PanelType::MainMenu, PanelType::GamePanel, {1});
    const auto balls = play.hasShowBallNums.size();
    // Entry 1 is the second and current ball, whose fill is part way through when the pause comes.
    const float progress = play.card_Nexts[1]->image_ProgressFill.FillAmount();
    const float meter = play.extra_reward_progress_fillImage.FillAmount();
    // Thirty seconds would bring about six more balls at five seconds each, so a timer that went
    // on running could not go unnoticed.
    Run(30.0);
    EXPECT_EQ(play.hasShowBallNums.size(), balls);
    EXPECT_EQ(play.card_Nexts[1]->image_ProgressFill.FillAmount(), progress);
    EXPECT_EQ(play.extra_reward_progress_fillImage.FillAmount(), meter);
    EXPECT_EQ(play.clickBingoCardTime, 1);

    Out_Module::UIManager::SendMessageToPanel(PanelType::MainMenu, PanelType::GamePanel, {0});
    // The current ball had run for about a second before the pause, so five seconds finish it and
    // bring one more ball, but not two.
    Run(5.0);
    EXPECT_EQ(play.hasShowBallNums.size(), balls + 1);
    // The open that waited through the pause has now been taken into the meter, which is why the
    // fill below has grown.
    EXPECT_EQ(play.clickBingoCardTime, 0);
    EXPECT_GT(play.extra_reward_progress_fillImage.FillAmount(), meter);
}

// After a single frame the ready-go is still running. A resume at that point must not clear the
// pause, or balls would be called before the play has begun.
TEST_F(PlayTest, AResumeBeforeTheReadyGoHasEndedLeavesThePlayWaiting) {
    Out_Module::UIManager::ShowPanel(PanelType::GamePanel, PanelType::MainMenu, {1});
    Frame();
    EXPECT_EQ(CardGenerate::gameState, GameState::Start);
    Out_Module::UIManager::SendMessageToPanel(PanelType::MainMenu, PanelType::GamePanel, {0});
    EXPECT_TRUE(Play().isPause);
    Run(1.0);
    EXPECT_TRUE(Play().hasShowBallNums.empty());
}

// ---- Lines and the wheel ----

// Opens row y of a card without calling its numbers.
void ForceRow(int card, int y) {
    for (int x = 0; x < 5; ++x) CardGenerate::Instance->all_panel_cardItems[static_cast<std::size_t>(card)]
                                                                         [static_cast<std::size_t>(x)]
                                                                         [static_cast<std::size_t>(y)]->ForceBingo();
}

TEST_F(PlayTest, ALinePausesIsTracedAndCelebratedAndOpensTheWheelTwoSecondsLater) {
    paneltest::UseProbe({PanelType::WheelPanel});
    StartPlay(2);
    auto& play = Play();
    ForceRow(1, 0);
    EXPECT_EQ(play.all_panel_bingoCount, (std::vector<int>{0, 1}));
    EXPECT_EQ(CardGenerate::BingoCount, 1);
    EXPECT_TRUE(play.isPause);
    EXPECT_TRUE(play.GetWillShowWheelPanel());
    EXPECT_TRUE(Out_Module::UIManager::GetWillShowWheelPanel());
    // Every cell of the line shows a lock icon.
    for (int x = 0; x < 5; ++x) EXPECT_TRUE(Cell(1, x, 0).afterBingoLockImage.Owner().ActiveSelf());

    // The line's cells light one after the other, left to right, before the banner comes.
    std::vector<int> litOrder;
    // Negative means not seen yet, so the first frame with the banner and the first one after it
    // are each noted once.
    double bannerAt = -1, clearAt = -1;
    // Stops at 1.9 seconds, just short of the wheel's two. The further 0.2 seconds below carry the
    // play past that moment.
    for (double t = 0; t < 1.9; t += 1.0 / 60.0) {
        Frame();
        for (int x = 0; x < 5; ++x)
            if (Cell(1, x, 0).lineLight.ActiveSelf() && std::find(litOrder.begin(), litOrder.end(), x) == litOrder.end())
                litOrder.push_back(x);
        const bool banner = play.all_panel_bingo[1]->ActiveSelf();
        if (banner && bannerAt < 0) {
            bannerAt = t;
            // Being the last child of its card, the banner is drawn over the cells.
            EXPECT_EQ(play.all_panel_bingo[1]->SiblingIndex(), static_cast<int>(play.all_panel[1]->ChildCount()) - 1);
        }
        if (!banner && bannerAt >= 0 && clearAt < 0) clearAt = t;
    }
    EXPECT_EQ(litOrder, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_GE(bannerAt, 0.3) << "the banner waits for the trace";
    ASSERT_GT(clearAt, 0) << "the card is readable again before the wheel";
    // Leaves about half a second in which the player can read the card before the wheel covers it.
    EXPECT_LE(clearAt, 1.5);
    for (int x = 0; x < 5; ++x) EXPECT_FALSE(Cell(1, x, 0).lineLight.ActiveSelf());
    EXPECT_FALSE(Shown(PanelType::WheelPanel));
    Run(0.2);
    EXPECT_TRUE(Shown(PanelType::WheelPanel));
    EXPECT_EQ(CallsTo(PanelType::WheelPanel, "show").back().from, PanelType::GamePanel);
    EXPECT_FALSE(play.GetWillShowWheelPanel());

    // The wheel pays the spin and reports back: the card below three lines plays on.
    CardGenerate::BingoCount = 0;
    Out_Module::UIManager::HidePanel(PanelRoot(PanelType::WheelPanel));
    Out_Module::UIManager::AfterGetBingoWheelReward();
    EXPECT_FALSE(play.isPause);
    EXPECT_FALSE(play.all_panel_bingo[1]->ActiveSelf());
    EXPECT_EQ(CardGenerate::gameState, GameState::Playing);
}

TEST_F(PlayTest, AfterTheWheelAPlayWhoseCardsAllHaveThreeLinesEnds) {
    paneltest::UseProbe({PanelType::WheelPanel});
    StartPlay(1);
    // Rows 2 and 4 stay unforced, so no column or diagonal is finished along with the rows and the
    // count is exactly three.
    for (int y : {0, 1, 3}) ForceRow(0, y);
    ASSERT_EQ(Play().all_panel_bingoCount[0], 3);
    Run(4.0);  // the lines' celebration
    CardGenerate::BingoCount = 0;
    Play().AfterGetBingoWheelReward();
    EXPECT_EQ(CardGenerate::gameState, GameState::GameOver);
    EXPECT_TRUE(Play().all_panel_bingo[0]->ActiveSelf()) << "a finished card keeps its overlay";
}

// ---- Keys ----

TEST_F(PlayTest, TheThirdKeyOpensTheKeyBoxesUnlessTheWheelIsAboutToOpen) {
    paneltest::UseProbe({PanelType::DrawBoxPanel, PanelType::WheelPanel});
    StoreRecord([](SaveData& d) { d.key = 2; });
    StartPlay(1);
    auto& play = Play();
    // The reward has to be on the cell before it opens, since opening the cell is what pays it.
    Cell(0, 0, 0).SetReward(Reward::Key);
    Cell(0, 0, 0).ForceBingo();
    EXPECT_EQ(Data().key, 3);
    EXPECT_TRUE(play.isPause);
    EXPECT_TRUE(Shown(PanelType::DrawBoxPanel));
    EXPECT_EQ(play.keysImage[2]->Sprite(), "key_on");
    // The key boxes close: the play goes on.
    Out_Module::UIManager::HidePanel(PanelRoot(PanelType::DrawBoxPanel));
    Out_Module::UIManager::SendMessageToPanel(PanelType::DrawBoxPanel, PanelType::GamePanel, {});
    EXPECT_FALSE(play.isPause);

    // With a line just made, the wheel opens the key boxes itself after its spins.
    Data().key = 2;
    // Forgets the opening from the first half, so the last check sees only what the line causes.
    paneltest::Calls().clear();
    // This is the last cell the loop opens, so the third key and the finished line come from the
    // same cell.
    Cell(0, 4, 4).SetReward(Reward::Key);
    for (int x = 0; x < 5; ++x) Cell(0, x, 4).ForceBingo();
    EXPECT_TRUE(play.GetWillShowWheelPanel());
    EXPECT_TRUE(CallsTo(PanelType::DrawBoxPanel, "show").empty());
}

// ---- Buttons ----

TEST_F(PlayTest, HelpAndKeyButtonsPauseWhileTheirPanelIsOpenAndNotWhileTheWheelIsDue) {
    paneltest::UseProbe({PanelType::HelpPanel, PanelType::GetMoreKeyPanel});
    StartPlay(1);
    auto& play = Play();
    play.helpButton.Click();
    EXPECT_TRUE(play.isPause);
    EXPECT_EQ(CallsTo(PanelType::HelpPanel, "show").size(), 1u);
    Out_Module::UIManager::SendMessageToPanel(PanelType::HelpPanel, PanelType::GamePanel, {});
    EXPECT_FALSE(play.isPause);

    play.keyButton.Click();
    EXPECT_TRUE(play.isPause);
    Out_Module::UIManager::SendMessageToPanel(PanelType::GetMoreKeyPanel, PanelType::GamePanel, {});
    EXPECT_FALSE(play.isPause) << "fewer than three keys: back to the play";

    ForceRow(0, 0);
    // Cleared after the line is made, so whatever is noted from here on comes from the two
    // buttons.
    paneltest::Calls().clear();
    play.helpButton.Click();
    play.keyButton.Click();
    EXPECT_TRUE(paneltest::Calls().empty());
}

// The play is resumed by a message from the help panel. If that panel never opens, a play left
// paused would wait for good.
TEST_F(PlayTest, AHelpPanelThatCannotBeShownLeavesThePlayRunning) {
    Out_Module::UIManager::panelPath[PanelType::HelpPanel] = "Missing/HelpPanel";
    StartPlay(1);
    Play().helpButton.Click();
    EXPECT_FALSE(Play().isPause);
    EXPECT_TRUE(engine::Log::CapturedContains("HelpPanel could not be shown"));
}

// ---- Game over ----

TEST_F(PlayTest, TheSummaryListsEachKindWonOnceWithItsTotal) {
    paneltest::UseProbe({PanelType::GameOverPanel});
    StartPlay(1);
    auto& play = Play();
    play.GainCardReward(Reward::Gold, 40);
    play.GainCardReward(Reward::Cash, 150);
    play.GainCardReward(Reward::Gold, 60);
    play.GainCardReward(Reward::Ball, 3);  // no line for it in the summary
    // The 27 balls take 135 seconds at five seconds each, well within the limit of 200.
    ASSERT_TRUE(RunUntil([] { return CardGenerate::gameState == GameState::GameOver; }, 200));
    Run(2.0);
    const auto shows = CallsTo(PanelType::GameOverPanel, "show");
    ASSERT_EQ(shows.size(), 1u);
    // Behind the first entry come pairs of kind and total: the two gold gains make 40 + 60 = 100,
    // and cash stays at 150. The balls add no pair.
    EXPECT_EQ(shows[0].args, (std::vector<int>{1, 1, 100, 2, 150}));
    EXPECT_EQ(Data().completeGameTimes, 1);
    EXPECT_TRUE(engine::Log::CapturedContains("left out of the game-over summary"));
}

TEST_F(PlayTest, NothingWonGoesStraightBackToTheMainPanel) {
    paneltest::UseProbe({PanelType::GameOverPanel, PanelType::MainPanel, PanelType::MainMenu});
    Out_Module::UIManager::ShowPanel(PanelType::MainMenu, PanelType::System, {});
    StartPlay(1);
    ASSERT_TRUE(RunUntil([] { return !Shown(PanelType::GamePanel); }, 200));
    EXPECT_TRUE(CallsTo(PanelType::GameOverPanel, "show").empty());
    EXPECT_TRUE(Shown(PanelType::MainPanel));
    const auto toMenu = CallsTo(PanelType::MainMenu, "message");
    ASSERT_FALSE(toMenu.empty());
    EXPECT_EQ(toMenu.back().from, PanelType::GamePanel);
    EXPECT_EQ(toMenu.back().args, (std::vector<int>{0}));
    EXPECT_EQ(CardGenerate::gameState, GameState::Unknow);
    // A play run to its last ball counts as completed even when it paid nothing.
    EXPECT_EQ(Data().completeGameTimes, 1);
}

TEST_F(PlayTest, OneCellShortAtTheEndOffersExtraBallsOnceAndTheyContinueThePlay) {
    paneltest::UseProbe({PanelType::SlotsPanel, PanelType::GameOverPanel});
    StartPlay(1);
    auto& play = Play();
    // Four of the five cells in the top row are open, which leaves the card one cell short of a
    // line.
    for (int x = 0; x < 4; ++x) Cell(0, x, 0).ForceBingo();
    ASSERT_TRUE(RunUntil([] { return !CallsTo(PanelType::SlotsPanel, "show").empty(); }, 200));
    const auto offer = CallsTo(PanelType::SlotsPanel, "show")[0].args;
    ASSERT_EQ(offer.size(), 3u);
    EXPECT_EQ(offer[0], static_cast<int>(Reward::Ball));
    EXPECT_EQ(offer[1], 1);
    EXPECT_TRUE(play.hasGetMoreBall);

    // Two extra balls: the ready-go runs again and the balls roll on from 27.
    Out_Module::UIManager::SendMessageToPanel(PanelType::SlotsPanel, PanelType::GamePanel, {2});
    ASSERT_TRUE(RunUntil([] { return CardGenerate::gameState == GameState::Playing; }, 5));
    // The two granted balls follow the first 27, so the total reaches 29 instead of starting
    // again.
    ASSERT_TRUE(RunUntil([&] { return play.hasShowBallNums.size() == 29; }, 15));
    EXPECT_EQ(play.nextIndex, 29);
    // The next end makes no second offer.
    ASSERT_TRUE(RunUntil([] { return !CallsTo(PanelType::GameOverPanel, "show").empty() || !Shown(PanelType::GamePanel); }, 20));
    // Still only the first offer. The wait above accepts the summary or the closed game screen, as
    // the end depends on whether anything was won.
    EXPECT_EQ(CallsTo(PanelType::SlotsPanel, "show").size(), 1u);
}

TEST_F(PlayTest, PlayAgainFromTheSummaryTakesTheCardsAndStartsOver) {
    StartPlay(1);
    const int before = Data().cardNum;
    // The second number is how many cards to play with, and they are taken from the stock at once.
    Out_Module::UIManager::SendMessageToPanel(PanelType::GameOverPanel, PanelType::GamePanel, {0, 2});
    EXPECT_EQ(Data().cardNum, before - 2);
    EXPECT_EQ(CardGenerate::gameState, GameState::Start);
    ASSERT_TRUE(RunUntil([] { return CardGenerate::gameState == GameState::Playing; }, 5));
    EXPECT_EQ(Play().PanelNum(), 2);
    // The card data is built anew for two cards, not added to what the first play left.
    EXPECT_EQ(Play().all_panel_cardItem_Datas.size(), 2u);

    // More cards than the stock holds: the player goes home instead.
    Data().cardNum = 1;
    Out_Module::UIManager::SendMessageToPanel(PanelType::GameOverPanel, PanelType::GamePanel, {0, 4});
    // Four cards are asked for and one is held, so nothing is taken, not even the one.
    EXPECT_EQ(Data().cardNum, 1);
    EXPECT_FALSE(Shown(PanelType::GamePanel));
}

// ---- The tutorial plays ----

TEST_F(PlayTest, TheFirstTutorialPlayUsesTheFixedCardAndBallsAndTheGuidesTapOpensTheFirstCell) {
    paneltest::UseProbe({PanelType::GuidePanel});
    StoreRecord([](SaveData& d) { d.guideStep = 3; });
    StartPlay(1);
    auto& play = Play();
    EXPECT_FALSE(play.extra_reward_progress_fillImage.Owner().Parent()->ActiveSelf()) << "no meter";
    EXPECT_EQ(CellData(0, 0, 0).num, 8);
    EXPECT_EQ(CellData(0, 3, 3).reward, Reward::Key);
    ASSERT_TRUE(RunUntil([&] { return !play.hasShowBallNums.empty(); }, 5));
    EXPECT_EQ(play.hasShowBallNums, (std::vector<int>{8}));
    EXPECT_TRUE(play.isPause);
    const auto guide = CallsTo(PanelType::GuidePanel, "show");
    ASSERT_EQ(guide.size(), 1u);
    EXPECT_EQ(guide[0].args, (std::vector<int>{static_cast<int>(Out_Module::GuideType::GameGuide_ClickCard)}));
    engine::ui::Vec2 size;
    // The guide's opening in the mask must lie on the cell that holds 8, the number just called.
    EXPECT_EQ(Out_Module::UIManager::GetGuideMaskArgs(size), Cell(0, 0, 0).Rect().WorldPosition());

    Out_Module::UIManager::SendMessageToPanel(PanelType::GuidePanel, PanelType::GamePanel, {3, 1});
    EXPECT_FALSE(play.isPause);
    // Open without any call to DaubAll: the guide's message did it.
    EXPECT_TRUE(CellData(0, 0, 0).hasOpen);
    // The next three balls, daubed, complete the diagonal with the free centre.
    for (int called = 2; called <= 4; ++called) {
        ASSERT_TRUE(RunUntil([&] { return play.hasShowBallNums.size() == static_cast<std::size_t>(called); }, 10));
        DaubAll();
    }
    // Four called numbers and the free centre fill the five cells of the diagonal, which gives the
    // one line counted below.
    EXPECT_EQ(play.hasShowBallNums, (std::vector<int>{8, 55, 69, 29}));
    EXPECT_EQ(play.all_panel_bingoCount[0], 1);
    EXPECT_EQ(CallsTo(PanelType::GuidePanel, "show").size(), 1u);
}

TEST_F(PlayTest, WithoutTheGuidePanelATutorialStepCountsAsSeenAndThePlayGoesOn) {
    Out_Module::UIManager::panelPath[PanelType::GuidePanel] = "Missing/GuidePanel";
    StoreRecord([](SaveData& d) { d.guideStep = 3; });
    StartPlay(1);
    ASSERT_TRUE(RunUntil([] { return !CardGenerate::Instance->hasShowBallNums.empty(); }, 5));
    EXPECT_FALSE(Play().isPause);
    // The step moves from 3 to 4 although nothing was shown, so the player is not held at a guide
    // that cannot open.
    EXPECT_EQ(Data().guideStep, 4);
    EXPECT_TRUE(engine::Log::CapturedContains("guide panel could not be shown"));
}

TEST_F(PlayTest, TheSecondTutorialPlayPointsAtTheMeterOnItsFirstBall) {
    paneltest::UseProbe({PanelType::GuidePanel});
    StoreRecord([](SaveData& d) { d.guideStep = 4; });
    StartPlay(1);
    ASSERT_TRUE(RunUntil([] { return !CardGenerate::Instance->hasShowBallNums.empty(); }, 5));
    const auto guide = CallsTo(PanelType::GuidePanel, "show");
    ASSERT_EQ(guide.size(), 1u);
    EXPECT_EQ(guide[0].args, (std::vector<int>{static_cast<int>(Out_Module::GuideType::GameGuide_ExtraProp)}));
    EXPECT_TRUE(Play().isPause);
    EXPECT_TRUE(Play().extra_reward_progress_fillImage.Owner().Parent()->ActiveSelf());
    Out_Module::UIManager::SendMessageToPanel(PanelType::GuidePanel, PanelType::GamePanel, {4, 0});
    EXPECT_FALSE(Play().isPause);
}

TEST_F(PlayTest, LeavingThroughTheBackToMainPanelEndsThePlayAndGoesHome) {
    paneltest::UseProbe({PanelType::MainPanel});
    StartPlay(1);
    Out_Module::UIManager::SendMessageToPanel(PanelType::MainMenu, PanelType::GamePanel, {1});
    // With 0 the player stays and the menu's pause is lifted; with 1, below, the play is left.
    Out_Module::UIManager::SendMessageToPanel(PanelType::BackToMainPanel, PanelType::GamePanel, {0});
    EXPECT_FALSE(Play().isPause) << "stay";
    Out_Module::UIManager::SendMessageToPanel(PanelType::BackToMainPanel, PanelType::GamePanel, {1});
    EXPECT_FALSE(Shown(PanelType::GamePanel));
    EXPECT_TRUE(Shown(PanelType::MainPanel));
    EXPECT_EQ(CardGenerate::gameState, GameState::Unknow);
    EXPECT_EQ(Data().completeGameTimes, 0) << "a play left early is not a completed one";
}

}  // namespace
}  // namespace playtest

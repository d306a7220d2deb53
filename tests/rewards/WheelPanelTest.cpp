#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "core/ExtensionManager.h"
#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "rewards/Pop_GetSingleReward.h"
#include "rewards/Pop_MoreSpinPanel.h"
#include "rewards/Pop_SlotsPanel.h"
#include "rewards/WheelFixture.h"
#include "ui/LanguageManager.h"

namespace wheeltest {
namespace {

using Out_Module::LanguageAreaEnum;
using Out_Module::Pop_GetSingleReward;

// An angle brought into (-180, 180].
float Wrapped(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a <= -180.0f) a += 360.0f;
    if (a > 180.0f) a -= 360.0f;
    return a;
}

// Opens the wheel as the play does, with `spins` owed.
void OpenWheel(int spins) {
    CardGenerate::BingoCount = spins;
    Out_Module::UIManager::ShowPanel(PanelType::WheelPanel, PanelType::GamePanel, {});
}

// The play's summary total of a kind.
int Won(Reward kind) {
    for (const auto& [k, n] : CardGenerate::Instance->allGetRewards)
        if (k == static_cast<int>(kind)) return n;
    return 0;
}

const std::string& Text(LanguageAreaEnum key) { return Out_Module::LanguageManager::GetMultiLanguageByArea(key); }

// Forces every cell of a line open (without calling its numbers).
void ForceCells(const std::vector<std::pair<int, int>>& cells, int card = 0) {
    for (const auto& [x, y] : cells)
        CardGenerate::Instance->all_panel_cardItems[static_cast<std::size_t>(card)][static_cast<std::size_t>(x)]
                                                   [static_cast<std::size_t>(y)]
                                                       ->ForceBingo();
}

}  // namespace

// The sectors' amounts read as the counters write them: cash with its three decimals in English, counts
// grouped (the shipped table: gold 200, cash 1, a key, gold 500, a gift card, nothing, cash 3, a phone,
// gold 1,000, five fragments, a card, cash 0.5).
TEST_F(WheelTest, TwelveSectorsShowTheTablesPicturesAndAmounts) {
    Data().isPackBThisTime = true;
    const auto table =
        nlohmann::json::parse(engine::Resources::LoadText("Out_Module/Config"))["config_WheelRewards"];
    ASSERT_EQ(table.size(), 12u);
    OpenWheel(1);
    auto& wheel = Wheel();
    ASSERT_EQ(wheel.Sectors().size(), 12u);
    EXPECT_EQ(wheel.Sectors()[0], &wheel.wheelOne) << "the template is sector 0";
    EXPECT_EQ(wheel.textTitle.GetText(), Text(LanguageAreaEnum::Wheel_Title));
    const char* const labels[12] = {"x200",  "x1.000", "x1", "x500",   "x1", "Sorry",
                                    "x3.000", "x1",    "x1,000", "x5", "x1", "x0.500"};
    for (std::size_t k = 0; k < 12; ++k) {
        const auto kind = static_cast<Reward>(table[k]["rewardType"].get<int>());
        SCOPED_TRACE("sector " + std::to_string(k) + " " + engine::EnumName(kind));
        auto& sector = *wheel.Sectors()[k];
        EXPECT_EQ(sector.iconImage.Sprite(), engine::EnumName(kind));
        EXPECT_EQ(sector.iconImage.Sheet(), "Wheel");
        EXPECT_EQ(sector.numText.GetText(), labels[k]);
        EXPECT_FLOAT_EQ(sector.Rect().Rotation(), -30.0f * static_cast<float>(k));
    }
}

TEST_F(WheelTest, EveryDrawnSectorStopsUnderThePointerWithoutTheWheelEverJumpingOrTurningBack) {
    // Sector k is drawn on the player's (k + 1)-th spin, so twelve spins visit every sector in turn.
    std::vector<Sector> table;
    for (int k = 0; k < 12; ++k) table.push_back({Reward::Gold, 10 * (k + 1), {k + 1}});
    UseWheel(table);
    OpenWheel(12);
    auto& wheel = Wheel();
    // The fastest turn the spin animation makes, with the draw's catch-up on top (at most 1.5 x a turn
    // spread over the five turns of the stop).
    const float maxStep = 1.3f * 1440.0f * static_cast<float>(kFrame);
    std::vector<std::string> spinStates;
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE("spin " + std::to_string(k + 1));
        float last = wheel.ShownRotation();
        float largest = 0;
        int frames = 0;
        bool turnedBack = false;
        spinStates.emplace_back(wheel.animator.CurrentState());
        while (!wheel.AwaitingClaim() && frames < 600) {
            Frame(kFrame);
            ++frames;
            const float step = Wrapped(wheel.ShownRotation() - last);
            last = wheel.ShownRotation();
            turnedBack = turnedBack || step > 1e-3f;
            largest = std::max(largest, -step);
        }
        ASSERT_TRUE(wheel.AwaitingClaim());
        // The rest event comes as the last step of the stop is taken; the next frame shows it.
        Frame(kFrame);
        EXPECT_FALSE(turnedBack);
        EXPECT_LE(largest, maxStep) << "the wheel jumped";
        EXPECT_FLOAT_EQ(wheel.wheelRect.Rotation(), 30.0f * static_cast<float>(k));
        // Sector k is built at -30k: at rest it stands where sector 0 was built, under the pointer.
        EXPECT_NEAR(Wrapped(wheel.ShownRotation() + wheel.Sectors()[static_cast<std::size_t>(k)]->Rect().Rotation()), 0.0f,
                    0.01f);
        ASSERT_TRUE(Shown(PanelType::GetSingleRewardPanel));
        auto& claim = PanelOf<Pop_GetSingleReward>(PanelType::GetSingleRewardPanel);
        EXPECT_EQ(claim.rewardType, Reward::Gold);
        EXPECT_EQ(claim.rewardNum, 10 * (k + 1));
        Click(claim.closeButton);
        Frame(kFrame);
    }
    EXPECT_EQ(Data().playWheelTimes, 12);
    // The show leads into the first spin; repeats alternate the two spin states, starting with the second.
    EXPECT_EQ(spinStates[1], Pop_WheelPanel::SpinStateAgain);
    EXPECT_EQ(spinStates[2], Pop_WheelPanel::SpinState);
    EXPECT_EQ(spinStates[3], Pop_WheelPanel::SpinStateAgain);
    EXPECT_TRUE(RunUntil([] { return !Shown(PanelType::WheelPanel); }, 1.0)) << "no spin left: the wheel hides";
}

TEST_F(WheelTest, TheLandedSectorIsLitWithABurstForAtLeastEightTenthsOfASecondBeforeAClaimPanelCoversIt) {
    UseWheel({{Reward::Gold, 50, {1}}});
    OpenWheel(1);
    auto& wheel = Wheel();
    engine::ui::View& landed = *wheel.Root().Find("Content/Wheel/Landed");
    ASSERT_TRUE(RunUntil([&] { return wheel.ShowingLanded(); }, 10.0));
    // The spin has stopped: the sector under the pointer is lit and no claim panel is up yet.
    double held = 0;
    while (!Shown(PanelType::GetSingleRewardPanel) && held < 5) {
        EXPECT_TRUE(landed.ActiveInHierarchy());
        EXPECT_FALSE(wheel.AwaitingClaim());
        Frame(kFrame);
        held += kFrame;
    }
    EXPECT_GE(held, 0.8);
    EXPECT_LE(held, 1.2) << "the claim still comes promptly";
    EXPECT_TRUE(wheel.AwaitingClaim());
    EXPECT_EQ(PanelOf<Pop_GetSingleReward>(PanelType::GetSingleRewardPanel).rewardNum, 50);
}

TEST_F(WheelTest, OneVisitSpinsOncePerOwedLineAndPaysEachPrizeThroughItsClaimPanel) {
    UseWheel({{Reward::Gold, 200, {1}},
              {Reward::Cash, 50, {2}, 10, {{1, 0}, {4, 100}}},
              {Reward::Empty, 0, {3, 4}},
              {Reward::Cash, 30, {5}},
              {Reward::Gold, 100, {}},
              {Reward::Gold, 100, {}},
              {Reward::Gold, 100, {}},
              {Reward::Gold, 100, {}},
              {Reward::Gold, 100, {}},
              {Reward::Gold, 100, {}},
              {Reward::Gold, 100, {}},
              {Reward::Gold, 100, {}}});
    StartPlay(1);
    // Row 0, column 0 and the diagonal wait for (0, 0); opening it completes them and the four corners.
    ForceCells({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 1}, {3, 3}, {4, 4}});
    ASSERT_EQ(CardGenerate::BingoCount, 0);
    ForceCells({{0, 0}});
    ASSERT_EQ(CardGenerate::BingoCount, 4);
    // What the cells paid so far; from here on only the wheel pays.
    const int goldBefore = Data().gold;
    const int cashBefore = Data().cash;
    const int wonGold = Won(Reward::Gold);
    const int wonCash = Won(Reward::Cash);
    Run(1.9);
    EXPECT_FALSE(Shown(PanelType::WheelPanel));
    Run(0.2);
    ASSERT_TRUE(Shown(PanelType::WheelPanel)) << "the wheel opens two seconds after the line";

    // 1: gold, claimed with a rewarded video on the single reward panel.
    ASSERT_TRUE(RunToClaim());
    auto& single = PanelOf<Pop_GetSingleReward>(PanelType::GetSingleRewardPanel);
    ASSERT_TRUE(Shown(PanelType::GetSingleRewardPanel));
    Click(single.claimButton);
    WatchToTheEnd();
    EXPECT_EQ(Data().gold, goldBefore + 200);
    EXPECT_EQ(CardGenerate::BingoCount, 3);

    // 2: cash with a random multiple goes to the reel; the video spins it to x4.
    ASSERT_TRUE(RunToClaim());
    ASSERT_TRUE(Shown(PanelType::SlotsPanel));
    auto& slots = PanelOf<Out_Module::Pop_SlotsPanel>(PanelType::SlotsPanel);
    EXPECT_EQ(slots.rewardMultiple, 4);
    Click(slots.moreButton);
    WatchToTheEnd();
    ASSERT_TRUE(RunUntil([] { return !Shown(PanelType::SlotsPanel); }, 4));
    EXPECT_EQ(Data().cash, cashBefore + 200);
    EXPECT_EQ(CardGenerate::BingoCount, 2);

    // 3: the empty sector offers another spin; watching gives the spin back.
    ASSERT_TRUE(RunToClaim());
    EXPECT_FALSE(Shown(PanelType::GetSingleRewardPanel));
    EXPECT_FALSE(Shown(PanelType::SlotsPanel));
    ASSERT_TRUE(Shown(PanelType::MoreSpinPanel));
    auto& more = PanelOf<Out_Module::Pop_MoreSpinPanel>(PanelType::MoreSpinPanel);
    Click(more.spinButton);
    WatchToTheEnd();
    EXPECT_EQ(CardGenerate::BingoCount, 2);

    // 4: empty again; closing the offer uses the spin up.
    ASSERT_TRUE(RunToClaim());
    ASSERT_TRUE(Shown(PanelType::MoreSpinPanel));
    Click(more.closeButton);
    EXPECT_EQ(CardGenerate::BingoCount, 1);

    // 5: cash without a multiple on the single reward panel: the last owed spin.
    ASSERT_TRUE(RunToClaim());
    EXPECT_EQ(single.rewardType, Reward::Cash);
    Click(single.claimButton);
    WatchToTheEnd();
    EXPECT_EQ(CardGenerate::BingoCount, 0);
    EXPECT_EQ(Data().cash, cashBefore + 230);

    ASSERT_TRUE(RunUntil([] { return !Shown(PanelType::WheelPanel); }, 1.0));
    EXPECT_EQ(Data().playWheelTimes, 5) << "four lines, one spin given back";
    // The one card has more than two lines: after the wheel the play ends.
    EXPECT_EQ(CardGenerate::gameState, GameState::GameOver);
    // The claim panels credited the play's summary.
    EXPECT_EQ(Won(Reward::Gold) - wonGold, 200);
    EXPECT_EQ(Won(Reward::Cash) - wonCash, 230);
}

TEST_F(WheelTest, AfterTheWheelThreeKeysOpenTheKeyBoxesAndFewerLetThePlayGoOn) {
    UseWheel(std::vector<Sector>(12, Sector{Reward::Gold, 100, {}}));
    for (const int keys : {3, 2}) {
        SCOPED_TRACE(std::to_string(keys) + " keys");
        StartPlay(2);
        Data().key = keys;
        paneltest::Calls().clear();
        ForceCells({{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}, 1);
        ASSERT_TRUE(RunToClaim(8.0));
        Click(PanelOf<Pop_GetSingleReward>(PanelType::GetSingleRewardPanel).closeButton);
        ASSERT_TRUE(RunUntil([] { return !Shown(PanelType::WheelPanel); }, 1.0));
        EXPECT_EQ(Shown(PanelType::DrawBoxPanel), keys == 3);
        EXPECT_EQ(Play().isPause, keys == 3) << "the boxes keep the play waiting";
        if (keys == 3) Out_Module::UIManager::HidePanel(PanelRoot(PanelType::DrawBoxPanel));
        Out_Module::UIManager::SendMessageToPanel(PanelType::GameOverPanel, PanelType::GamePanel, {1});
    }
}

TEST_F(WheelTest, OnlyTheReportOfTheClaimTakesASpin) {
    UseWheel(std::vector<Sector>(12, Sector{Reward::Gold, 100, {}}));
    OpenWheel(2);
    Run(1.0);
    // Mid-spin, and from panels that do not claim the wheel's prizes: nothing changes.
    Out_Module::UIManager::SendMessageToPanel(PanelType::DrawBoxPanel, PanelType::WheelPanel, {});
    Out_Module::UIManager::SendMessageToPanel(PanelType::MoreSpinPanel, PanelType::WheelPanel, {1});
    Out_Module::UIManager::SendMessageToPanel(PanelType::MainMenu, PanelType::WheelPanel, {});
    EXPECT_EQ(CardGenerate::BingoCount, 2);
    ASSERT_TRUE(RunToClaim());
    // Shown again while its prize waits for the claim: the visit is not started over.
    Out_Module::UIManager::ShowPanel(PanelType::WheelPanel, PanelType::GamePanel, {});
    EXPECT_TRUE(Wheel().AwaitingClaim());
    Click(PanelOf<Pop_GetSingleReward>(PanelType::GetSingleRewardPanel).closeButton);
    EXPECT_EQ(CardGenerate::BingoCount, 1);
    // A second report of the same claim takes nothing more.
    Out_Module::UIManager::SendMessageToPanel(PanelType::GetSingleRewardPanel, PanelType::WheelPanel, {0});
    EXPECT_EQ(CardGenerate::BingoCount, 1);
}

TEST_F(WheelTest, ABrokenTableNeverKeepsThePlayerAtTheWheel) {
    // Eleven sectors: no sectors are built, but the wheel opens, spins and pays.
    UseWheel(std::vector<Sector>(11, Sector{Reward::Gold, 100, {}}));
    OpenWheel(1);
    EXPECT_TRUE(engine::Log::CapturedContains("wheel config error"));
    EXPECT_TRUE(Wheel().Sectors().empty());
    ASSERT_TRUE(RunToClaim());
    EXPECT_TRUE(Shown(PanelType::GetSingleRewardPanel));
    Click(PanelOf<Pop_GetSingleReward>(PanelType::GetSingleRewardPanel).closeButton);
    ASSERT_TRUE(RunUntil([] { return !Shown(PanelType::WheelPanel); }, 1.0));
}

TEST_F(WheelTest, ATableThatCannotBeDrawnFromPaysNothingAndTheWheelMovesOn) {
    // Every weight zero: the spin pays nothing and the wheel moves on by itself.
    UseWheel(std::vector<Sector>(12, Sector{Reward::Gold, 100, {}, 0}));
    OpenWheel(1);
    EXPECT_TRUE(RunUntil([] { return !Shown(PanelType::WheelPanel); }, 6.0));
    EXPECT_TRUE(engine::Log::CapturedContains("wheel reward is error"));
    EXPECT_FALSE(Shown(PanelType::GetSingleRewardPanel));
    EXPECT_EQ(CardGenerate::BingoCount, 0);
}

TEST_F(WheelTest, AnAdOnScreenHoldsTheBallTimer) {
    StartPlay(1);
    auto& play = Play();
    Run(0.5);
    const std::size_t called = play.hasShowBallNums.size();
    ads->ShowRewardVideo([] {}, 0, "test", {});
    ASSERT_TRUE(Out_Module::GameManager::isWatchAd);
    Run(12.0);
    EXPECT_EQ(play.hasShowBallNums.size(), called) << "no ball while the ad shows";
    ASSERT_TRUE(sdk->Close());
    Run(5.2);
    EXPECT_EQ(play.hasShowBallNums.size(), called + 1) << "the timer goes on where it stood";
}

}  // namespace wheeltest

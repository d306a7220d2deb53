#include <string>
#include <vector>

#include "engine/ui/PointerInput.h"
#include "screens/HomeScreensFixture.h"
#include "screens/Pop_GuidePanel.h"

namespace hometest {
namespace {

using Out_Module::GuideType;
using Out_Module::Pop_GuidePanel;
using Out_Module::SaveData;
using Out_Module::UIManager;
using engine::ui::Vec2;

// The real guide panel over the home screens; the game panel is a probe that asks for steps and records the
// reports.
class GuidePanelTest : public HomeScreensTest {
protected:
    void SetUp() override {
        HomeScreensTest::SetUp();
        UIManager::panelPath[PanelType::GuidePanel] = UIManager::DefaultPanelPaths().at(PanelType::GuidePanel);
        Out_Module::PanelRegistry::Register<Pop_GuidePanel>(PanelType::GuidePanel);
    }

    // A player at the given tutorial step on the home screen, with the game panel (a probe) showing.
    void Home(int guideStep, bool packB = false) {
        StoreRecord([&](SaveData& d) {
            d.isPackB = packB;
            d.hasGetNewPlayerReward = true;
            d.guideStep = guideStep;
        });
        LaunchToHome();
        Data().guideStep = guideStep;  // the menu raises a returning player's step; tests pick their own
        UIManager::ShowPanel(PanelType::GamePanel, PanelType::MainMenu, {1});
        paneltest::Calls().clear();
    }
    void Ask(GuideType step, Vec2 centre = {300, 1400}, Vec2 size = {130, 120}) {
        UIManager::ShowGuidePanel(PanelType::GamePanel, centre, size, engine::EnumName(step));
    }
    static Pop_GuidePanel& Guide() { return *Instance(PanelType::GuidePanel)->Get<Pop_GuidePanel>(); }
    void Tap(Vec2 p) { engine::ui::PointerInput(canvas.Root()).Tap(p); }
    // The reports the game panel received from the guide.
    static std::vector<std::vector<int>> Reports() {
        std::vector<std::vector<int>> out;
        for (const auto& c : CallsTo(PanelType::GamePanel, "message"))
            if (c.from == PanelType::GuidePanel) out.push_back(c.args);
        return out;
    }
    void HandStep(GuideType step, int stepAfter);
    void FirstLaunchChain(bool packB);
    static void ExpectNear(Vec2 actual, Vec2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 0.5f);
        EXPECT_NEAR(actual.y, expected.y, 0.5f);
    }
};

TEST_F(GuidePanelTest, CardStepCutsTheHoleOverTheCellAndOnlyATapInsideClosesIt) {
    Home(3);
    Ask(GuideType::GameGuide_ClickCard, {300, 1400}, {130, 120});
    auto& g = Guide();
    EXPECT_EQ(Data().guideStep, 4);

    // The hole is the target grown by 50 on both axes, given to the overlay's material in canvas units.
    const auto* material = g.maskImage.GetMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->Shader(), "HoleMask");
    EXPECT_EQ(material->GetVector("_Center"), (engine::ui::Vec4{300, 1400, 0, 0}));
    EXPECT_FLOAT_EQ(material->GetFloat("_Width"), 90);
    EXPECT_FLOAT_EQ(material->GetFloat("_Height"), 85);
    ExpectNear(g.clickArea.WorldPosition(), {300, 1400});
    ExpectNear(g.clickArea.Size(), {180, 170});

    // The cursor starts at the hole's right edge; the speech box says what to tap, above the hole and clear of
    // it; the cash-out pictures are hidden.
    EXPECT_TRUE(Visible(g.cursorImage));
    EXPECT_EQ(g.cursorImage.Sprite(), "cursor");
    ExpectNear(g.cursorRect.WorldPosition(), {390, 1400});
    EXPECT_TRUE(Visible(g.dialogueText));
    EXPECT_EQ(g.dialogueText.GetText(), Text(Out_Module::LanguageAreaEnum::Guide_ClickNumber));
    engine::ui::Vec2 corners[4];
    g.dialogueRect.WorldCorners(corners);
    EXPECT_GE(corners[0].y, 1400 + 85);
    EXPECT_FALSE(Visible(g.cashoutGuideImage));

    // Taps on the dark layer and the wait do nothing on this step.
    Tap({800, 400});
    Run(4.0);
    EXPECT_TRUE(Shown(PanelType::GuidePanel));
    EXPECT_TRUE(Reports().empty());

    Tap({300 + 85, 1400 - 80});
    EXPECT_FALSE(Shown(PanelType::GuidePanel));
    EXPECT_EQ(Reports(), (std::vector<std::vector<int>>{{3, 1}}));
}

// A hand step (play or friends) left alone: the hand swings right and back, and the step closes unclicked.
void GuidePanelTest::HandStep(GuideType step, int stepAfter) {
    Home(2);
    Ask(step, {540, 300}, {400, 150});
    auto& g = Guide();
    EXPECT_EQ(Data().guideStep, stepAfter);
    EXPECT_EQ(g.cursorImage.Sprite(), "hand");
    const Vec2 start{540 + 225, 300};
    ExpectNear(g.cursorRect.WorldPosition(), start);

    // Right by 100 in half a second, back in the next half.
    Run(0.25);
    EXPECT_NEAR(g.cursorRect.WorldPosition().x, start.x + 50, 4);
    Run(0.25);
    EXPECT_NEAR(g.cursorRect.WorldPosition().x, start.x + 100, 4);
    Run(0.5);
    EXPECT_NEAR(g.cursorRect.WorldPosition().x, start.x, 4);
    EXPECT_FLOAT_EQ(g.cursorRect.WorldPosition().y, start.y);

    Run(1.9);
    EXPECT_TRUE(Shown(PanelType::GuidePanel));
    Run(0.2);
    EXPECT_FALSE(Shown(PanelType::GuidePanel));
    EXPECT_EQ(Reports(), (std::vector<std::vector<int>>{{static_cast<int>(step), 0}}));
}

TEST_F(GuidePanelTest, PlayStepSwingsTheHandClosesAfterThreeSecondsAndCounts) { HandStep(GuideType::PlayGame, 3); }

TEST_F(GuidePanelTest, FriendsStepSwingsTheHandClosesAfterThreeSecondsAndDoesNotCount) {
    HandStep(GuideType::Pt_Earn, 2);
}

TEST_F(GuidePanelTest, ExtraPropStepShowsTheSpeechBoxAndATapAnywhereCloses) {
    Home(4);
    Ask(GuideType::GameGuide_ExtraProp, {150, 1200}, {100, 300});
    auto& g = Guide();
    EXPECT_EQ(Data().guideStep, 5);
    EXPECT_TRUE(Visible(g.dialogueText));
    EXPECT_EQ(g.textExtra_prop_guide.GetText(), Text(Out_Module::LanguageAreaEnum::Guide_ExtraPropGuide));
    EXPECT_FALSE(Visible(g.cursorImage));
    ExpectNear(g.dialogueRect.WorldPosition(), {150 + 75, 1200});
    Run(5.0);
    EXPECT_TRUE(Shown(PanelType::GuidePanel));
    Tap({900, 300});
    EXPECT_FALSE(Shown(PanelType::GuidePanel));
    EXPECT_EQ(Reports(), (std::vector<std::vector<int>>{{4, 0}}));

    // A target at the screen's right edge keeps the speech box on the screen.
    Ask(GuideType::GameGuide_ExtraProp, {1000, 1200}, {100, 100});
    engine::ui::Vec2 corners[4];
    g.dialogueRect.WorldCorners(corners);
    EXPECT_NEAR(corners[2].x, 1080, 0.5f);
    EXPECT_NEAR(corners[0].y, 1200, 0.5f);
}

TEST_F(GuidePanelTest, ANewRequestReplacesTheStepShowingAndEmptyArgsShowTheRecordedStep) {
    Home(2);
    Ask(GuideType::PlayGame, {540, 300}, {400, 150});
    Run(2.0);
    // The card step replaces the hand step: no report for the hand, and its auto-close is gone.
    Ask(GuideType::GameGuide_ClickCard);
    Run(2.0);
    EXPECT_TRUE(Shown(PanelType::GuidePanel));
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(Guide().cursorImage.Sprite(), "cursor");
    EXPECT_EQ(Data().guideStep, 4);

    UIManager::ShowPanel(PanelType::GuidePanel, PanelType::GamePanel, {});
    EXPECT_EQ(Guide().guideStep, 4);
    EXPECT_TRUE(Visible(Guide().dialogueText));
}

TEST_F(GuidePanelTest, PackBCashoutStepsPointUpAtTheButtonWithTheCountrysPicture) {
    Home(0, true);
    Ask(GuideType::Cashout_Cash, {300, 1800}, {200, 100});
    auto& g = Guide();
    EXPECT_EQ(Data().guideStep, 1);
    EXPECT_TRUE(Visible(g.cashoutGuideImage));
    EXPECT_FALSE(Visible(g.cursorImage));
    EXPECT_EQ(g.cashoutGuideImage.Sprite(), "cashoutguide1_global");
    EXPECT_EQ(g.cashoutGuideArrowImage.Sprite(), "cashoutguide1_arrow");
    EXPECT_EQ(g.textNormal_guide.GetText(), Text(Out_Module::LanguageAreaEnum::Guide_CashGuide));
    // The arrow's tip is just under the hole (the target grown by 50: 75 below its centre), pointing at it.
    const float arrowH = g.cashoutGudieArrowRect.Size().y;
    const float arrowY = 1800 - 75 - 12 - arrowH / 2;
    ExpectNear(g.cashoutGudieArrowRect.LocalPosition(), {300, arrowY});
    const float pictureH = g.cashoutGuideRect.Size().y;
    ExpectNear(g.cashoutGuideRect.LocalPosition(), {0, arrowY - arrowH / 2 - pictureH / 2 + 9.6239f});
    Run(4.0);
    EXPECT_TRUE(Shown(PanelType::GuidePanel));

    Ask(GuideType::Cashout_Amazon);
    EXPECT_EQ(g.cashoutGuideImage.Sprite(), "cashoutguide2_global");
    EXPECT_EQ(g.textNormal_guide.GetText(), Text(Out_Module::LanguageAreaEnum::Guide_CoinGuide));
    EXPECT_EQ(Data().guideStep, 2);
}

// The whole chain of a new player's first launch, with the real menus: the gift closes, the cash-out steps
// follow (or are skipped outside pack B) and the play step ends on the play button.
void GuidePanelTest::FirstLaunchChain(bool packB) {
    StoreRecord([&](SaveData& d) { d.isPackB = packB; });
    LaunchToHome();
    ASSERT_EQ(CallsTo(PanelType::GetSingleCashPanel, "show").size(), 1u);
    UIManager::SendMessageToPanel(PanelType::GetSingleCashPanel, PanelType::MainMenu, {});
    if (packB) {
        EXPECT_EQ(Guide().guideStep, 0);
        Tap(Guide().HoleCenter());
        EXPECT_EQ(Guide().guideStep, 1);
        Tap({540, 200});  // outside: the chain goes on all the same
    }
    ASSERT_TRUE(Shown(PanelType::GuidePanel));
    auto& g = Guide();
    EXPECT_EQ(g.guideStep, static_cast<int>(GuideType::PlayGame));
    EXPECT_EQ(g.fromPanelType, PanelType::MainPanel);
    EXPECT_EQ(Data().guideStep, 3);
    ExpectNear(g.HoleCenter(), Main().playButton.Owner().WorldPosition());

    // Left alone the step closes and no game starts; asked again, a tap in the hole plays.
    Run(3.1);
    EXPECT_FALSE(Shown(PanelType::GuidePanel));
    EXPECT_EQ(Data().cardNum, 6);
    UIManager::SendMessageToPanel(PanelType::MainMenu, PanelType::MainPanel, {});
    Tap(g.HoleCenter());
    EXPECT_EQ(Data().cardNum, 5);
}

TEST_F(GuidePanelTest, NewPlayerOutsidePackBSkipsTheCashoutStepsToThePlayStep) { FirstLaunchChain(false); }

TEST_F(GuidePanelTest, NewPlayerInPackBIsShownBothCashoutStepsBeforeThePlayStep) { FirstLaunchChain(true); }

}  // namespace
}  // namespace hometest

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "bingo/BingoPanels.h"
#include "bingo/CardGenerate.h"
#include "engine/render/ViewRenderer.h"
#include "screens/HomeScreensFixture.h"
#include "support/ScreenLayoutCheck.h"

// The loading and home screens on today's phone and tablet shapes and in every language: nothing covers a
// sibling, nothing leaves the canvas, and no text spills out of its box.

namespace hometest {
namespace {

struct Shape {
    const char* name;
    float canvasHeight;  // the canvas is 1080 units wide
};

const Shape kShapes[] = {{"9x16", 1920}, {"9x19_5", 2340}, {"9x20", 2400}, {"9x21", 2520}, {"3x4", 1440}};

class ScreenShapes : public HomeScreensTest {
protected:
    // A returning pack-B player (every feature button shows) with balances as large as they get.
    void StoreBigSpender() {
        StoreRecord([](Out_Module::SaveData& d) {
            d.isPackB = true;
            d.hasGetNewPlayerReward = true;
            d.guideStep = 5;
            d.activeDay = 2;  // the payment bubble shows under the cash balance
            d.cardNum = 3;    // and the countdown under the stock
            d.gold = std::numeric_limits<int>::max();
            d.cash = std::numeric_limits<int>::max();
            d.amazonCard = std::numeric_limits<int>::max();
        });
    }
    void LaunchAt(float canvasHeight) {
        canvas.SetHeight(canvasHeight);
        StoreBigSpender();
        engine::ViewRenderer::InstallSpriteSizeProvider();
        Launch(canvasHeight);
        Frame(1.0 / 60.0);
    }
    // Runs to the home screen and lets its entrance animations finish.
    void RunToHome() {
        for (int i = 0; i < 7 * 60 && !Out_Module::GameManager::isLoadingEnd; ++i) Frame(1.0 / 60.0);
        ASSERT_TRUE(Out_Module::GameManager::isLoadingEnd);
        Run(3.0);
    }
    std::vector<const engine::ui::View*> Home() const {
        return {Instance(PanelType::MainPanel), Instance(PanelType::MainMenu)};
    }
};

class ScreenShapesTest : public ScreenShapes, public ::testing::WithParamInterface<Shape> {};

TEST_P(ScreenShapesTest, NothingOverlapsOrLeavesTheCanvas) {
    LaunchAt(GetParam().canvasHeight);
    const auto loading = vxtest::CheckScreenLayout({Instance(PanelType::LoadingPanel)}, canvas.Root());
    EXPECT_TRUE(loading.empty()) << "loading:" << vxtest::Lines(loading);

    RunToHome();
    ASSERT_NE(Instance(PanelType::MainPanel), nullptr);
    ASSERT_NE(Instance(PanelType::MainMenu), nullptr);
    const auto home = vxtest::CheckScreenLayout(Home(), canvas.Root());
    EXPECT_TRUE(home.empty()) << "home, one card:" << vxtest::Lines(home);

    // The widest card preview: four cards.
    Main().more_cardButton.Click();
    Main().more_cardButton.Click();
    Run(1.0);
    ASSERT_EQ(Main().card_play_numText.GetText(), "4");
    const auto four = vxtest::CheckScreenLayout(Home(), canvas.Root());
    EXPECT_TRUE(four.empty()) << "home, four cards:" << vxtest::Lines(four);

    // In the play the menu's column shrinks beside the ball row and its home button appears there; the
    // payment bubble stays away from the ball strip.
    Out_Module::RegisterBingoPanels();
    Out_Module::UIManager::panelPath[PanelType::GamePanel] =
        Out_Module::UIManager::DefaultPanelPaths().at(PanelType::GamePanel);
    Data().cardNum = 4;
    Main().playButton.Click();
    Run(6.0);
    ASSERT_TRUE(Shown(PanelType::GamePanel));
    const auto play = vxtest::CheckScreenLayout({Instance(PanelType::GamePanel), Instance(PanelType::MainMenu)}, canvas.Root());
    EXPECT_TRUE(play.empty()) << "play, four cards:" << vxtest::Lines(play);

    // The four-card grid sits in the middle of the screen, clear of its edges.
    float left = 1e9f, right = -1e9f;
    for (const auto* panel : Out_Module::CardGenerate::Instance->all_panel) {
        engine::ui::Vec2 c[4];
        panel->WorldCorners(c);
        for (const auto& p : c) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
        }
    }
    const float rightMargin = 1080 - right;
    EXPECT_NEAR(left, rightMargin, 24.0f) << "left " << left << ", right " << rightMargin;
    EXPECT_GE(std::min(left, rightMargin), 16.0f);
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenShapesTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

struct LanguageShape {
    const char* code;
    Shape shape;
};

std::vector<LanguageShape> LanguagesOnTheNarrowestAndTheWidestShape() {
    std::vector<LanguageShape> out;
    for (const char* code : {"en", "ja", "ko", "hi", "ru", "pt-BR", "de", "fr", "zh-TW"})
        for (const Shape& shape : {kShapes[0], kShapes[4]}) out.push_back({code, shape});
    return out;
}

class TextsFitTest : public ScreenShapes, public ::testing::WithParamInterface<LanguageShape> {};

// Drawn in software at 540 px wide (half the canvas), the size of a headless screenshot.
TEST_P(TextsFitTest, EveryTextStaysInsideItsBoxOnTheLoadingAndHomeScreens) {
    Out_Module::LanguageManager::SetLanguageOverride(GetParam().code);
    const float height = GetParam().shape.canvasHeight;
    LaunchAt(height);
    const std::string font(Out_Module::LanguageManager::GetFontLanguageCode());
    const int pixelHeight = static_cast<int>(std::lround(height / 2));
    const auto loading = vxtest::CheckTextsFit(canvas.Root(), 540, pixelHeight, font);
    EXPECT_TRUE(loading.empty()) << "loading:" << vxtest::Lines(loading);
    RunToHome();
    const auto home = vxtest::CheckTextsFit(canvas.Root(), 540, pixelHeight, font);
    EXPECT_TRUE(home.empty()) << "home:" << vxtest::Lines(home);
}

INSTANTIATE_TEST_SUITE_P(Languages, TextsFitTest, ::testing::ValuesIn(LanguagesOnTheNarrowestAndTheWidestShape()),
                         [](const auto& info) {
                             std::string name = std::string(info.param.code) + "_" + info.param.shape.name;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace hometest

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/PanelRegistration.h"
#include "config/ConfigManager.h"
#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "engine/render/ViewRenderer.h"
#include "screens/HomeScreensFixture.h"
#include "support/ScreenLayoutCheck.h"

// Every panel of the game, shown over the home screen as the game shows it, on each phone and tablet shape and
// in every language: nothing covers a sibling or leaves the canvas, every button lies on its plate, every text
// fits its box at a size a player can read, no image is a blank box and no sprite lookup fails.

namespace hometest {
namespace {

using Out_Module::Reward;

struct Shape {
    const char* name;
    float canvasHeight;  // the canvas is 1080 units wide
};

const Shape kShapes[] = {{"9x16", 1920}, {"9x19_5", 2340}, {"9x20", 2400}, {"9x21", 2520}, {"3x4", 1440}};
const char* const kLanguages[] = {"en", "ja", "ko", "hi", "ru", "pt-BR", "de", "fr", "zh-TW"};

// A panel as a player meets it: who opens it and with what.
struct Opening {
    const char* name;
    PanelType type;
    PanelType from;
    std::vector<int> args;
};

const std::vector<Opening>& Openings() {
    static const std::vector<Opening> list = {
        {"Setting", PanelType::SettingPanel, PanelType::MainMenu, {}},
        {"Rateus", PanelType::RateusPanel, PanelType::MainPanel, {}},
        {"Help", PanelType::HelpPanel, PanelType::MainPanel, {}},
        {"BackToMain", PanelType::BackToMainPanel, PanelType::GamePanel, {}},
        {"GameOver", PanelType::GameOverPanel, PanelType::GamePanel,
         {2, static_cast<int>(Reward::Gold), 1200, static_cast<int>(Reward::Cash), 10320}},
        {"Guide", PanelType::GuidePanel, PanelType::MainMenu, {}},
        {"Task", PanelType::TaskPanel, PanelType::MainMenu, {}},
        {"MoneyBox", PanelType::MoneyBoxPanel, PanelType::MainMenu, {}},
        {"PigHelp", PanelType::PigHelpPanel, PanelType::MoneyBoxPanel, {}},
        {"DrawBox", PanelType::DrawBoxPanel, PanelType::MainMenu, {}},
        {"DrawPhone", PanelType::DrawPhonePanel, PanelType::MainMenu, {}},
        {"DrawPhoneHelp", PanelType::DrawPhoneHelpPanel, PanelType::DrawPhonePanel, {0}},
        {"SingleRewardGold", PanelType::GetSingleRewardPanel, PanelType::DrawBoxPanel,
         {static_cast<int>(Reward::Gold), 1000}},
        {"SingleRewardCash", PanelType::GetSingleRewardPanel, PanelType::DrawBoxPanel,
         {static_cast<int>(Reward::Cash), 10320}},
        {"SingleRewardFragment", PanelType::GetSingleRewardPanel, PanelType::DrawBoxPanel,
         {static_cast<int>(Reward::CashFragment), 1}},
        {"SingleRewardPhone", PanelType::GetSingleRewardPanel, PanelType::DrawBoxPanel,
         {static_cast<int>(Reward::SamsungPhone), 1}},
        {"MoreSpin", PanelType::MoreSpinPanel, PanelType::DrawPhonePanel, {}},
        {"GetMoreKey", PanelType::GetMoreKeyPanel, PanelType::DrawBoxPanel, {}},
        {"GetMoreBingoCards", PanelType::GetMoreBingoCardsPanel, PanelType::MainPanel, {}},
        {"SingleCash", PanelType::GetSingleCashPanel, PanelType::MainPanel, {10320, 1}},
        {"FirstExtraReward", PanelType::FirstGetExtraRewardPanel, PanelType::GamePanel,
         {static_cast<int>(Out_Module::ExtraReward::ExtraGold)}},
        {"Wheel", PanelType::WheelPanel, PanelType::MainPanel, {}},
        {"Slots", PanelType::SlotsPanel, PanelType::GamePanel, {static_cast<int>(Reward::Gold), 1000, 2}},
        {"ExtraBalls", PanelType::SlotsPanel, PanelType::GamePanel, {static_cast<int>(Reward::Ball), 1, 3}},
        {"Cashout", PanelType::CashoutPanel, PanelType::MainPanel, {0}},
        {"EnterCashoutTask", PanelType::EnterCashoutTaskPanel, PanelType::MainPanel, {}},
        {"CashoutHelp", PanelType::CashoutHelpPanel, PanelType::CashoutPanel, {}},
        {"LockGiveaways", PanelType::LockGiveawaysPanel, PanelType::MainMenu, {}},
        {"Friend", PanelType::Friend, PanelType::MainMenu, {}},
        {"FriendList", PanelType::FriendList, PanelType::Friend, {}},
        {"FriendInviteOk", PanelType::FriendInviteOk, PanelType::Friend, {static_cast<int>(Reward::Cash), 500}},
        {"FriendHelp", PanelType::FriendHelpPanel, PanelType::Friend, {}},
        {"Rank", PanelType::RankPanel, PanelType::MainMenu, {}},
        {"Dice", PanelType::Mini_Dice, PanelType::MainMenu, {}},
    };
    return list;
}

// Problems seen and not yet mended: a problem whose text holds both `where` and `what` passes, for the reason
// given. Mend one, and take its line out.
struct KnownProblem {
    const char* where;
    const char* what;
    const char* why;
};

const std::vector<KnownProblem>& KnownProblems() {
    static const std::vector<KnownProblem> known = {};
    return known;
}

bool Known(const std::string& problem) {
    const auto& known = KnownProblems();
    return std::any_of(known.begin(), known.end(), [&](const KnownProblem& k) {
        return problem.find(k.where) != std::string::npos && problem.find(k.what) != std::string::npos;
    });
}

struct LanguageShape {
    const char* code;
    Shape shape;
};

std::vector<LanguageShape> EveryLanguageOnEveryShape() {
    std::vector<LanguageShape> out;
    for (const char* code : kLanguages)
        for (const Shape& shape : kShapes) out.push_back({code, shape});
    return out;
}

class EveryPanel : public HomeScreensTest {
protected:
    void SetUp() override {
        HomeScreensTest::SetUp();
        Out_Module::UIManager::panelPath = Out_Module::UIManager::DefaultPanelPaths();
        app::RegisterGamePanels();
        engine::Log::StartCapture();
    }
    void TearDown() override {
        engine::Log::StopCapture();
        HomeScreensTest::TearDown();
    }

    // A returning pack-B player past the tutorial, with every feature open and large balances.
    void LaunchToHomeAt(const LanguageShape& where) {
        canvasHeight = where.shape.canvasHeight;
        Out_Module::LanguageManager::SetLanguageOverride(where.code);
        canvas.SetHeight(where.shape.canvasHeight);
        StoreRecord([](Out_Module::SaveData& d) {
            d.isPackB = true;
            d.hasGetNewPlayerReward = true;
            d.guideStep = 5;
            d.activeDay = 2;
            d.cardNum = 3;
            d.gold = 103200;
            d.cash = 10320;
            d.amazonCard = 103200;
        });
        engine::ViewRenderer::InstallSpriteSizeProvider();
        Launch(where.shape.canvasHeight);
        for (int i = 0; i < 7 * 60 && !Out_Module::GameManager::isLoadingEnd; ++i) Frame(1.0 / 60.0);
        ASSERT_TRUE(Out_Module::GameManager::isLoadingEnd);
        Run(3.0);
    }

    void HideEveryPopUp() {
        for (auto& [type, ref] : Out_Module::UIManager::panelGo) {
            const int t = static_cast<int>(type);
            const bool popUp = t > static_cast<int>(PanelType::Menu______boundary) ||
                               type == PanelType::Mini_Dice || type == PanelType::Mini_Menu;
            if (popUp && ref.Get() && ref.Get()->ActiveInHierarchy()) Out_Module::UIManager::HidePanel(*ref.Get());
        }
        Run(0.5);
    }

    // Adds what the checks find on the panels shown now, under `label`, leaving out the known problems.
    void Check(const std::string& label, const std::vector<const engine::ui::View*>& panels) {
        const std::string font(Out_Module::LanguageManager::GetFontLanguageCode());
        const int pixelHeight = static_cast<int>(std::lround(canvasHeight / 2));
        std::vector<std::string> found = vxtest::CheckScreenLayout(panels, canvas.Root());
        for (const auto* panel : panels) {
            if (!panel) {
                found.push_back("a panel has no instance");
                continue;
            }
            for (auto& p : vxtest::CheckTextsFit(*panel, 540, pixelHeight, font)) found.push_back(std::move(p));
            for (auto& p : vxtest::CheckNoBlankImages(*panel)) found.push_back(std::move(p));
            for (auto& p : vxtest::CheckButtonsOnPlates(*panel, canvas.Root())) found.push_back(std::move(p));
        }
        for (const auto& line : engine::Log::Captured())
            if (line.find("精灵") != std::string::npos || line.find("sprite") != std::string::npos)
                found.push_back("log: " + line);
        engine::Log::StopCapture();
        engine::Log::StartCapture();
        for (auto& p : found)
            if (!Known(p) && seen.insert(p).second) problems.push_back(label + ": " + p);
    }

    float canvasHeight = 1920;
    std::set<std::string> seen;
    std::vector<std::string> problems;
};

class EveryPanelLayoutTest : public EveryPanel, public ::testing::WithParamInterface<LanguageShape> {};

TEST_P(EveryPanelLayoutTest, EveryPanelIsLaidOutReadablyWithItsArt) {
    LaunchToHomeAt(GetParam());
    Check("home", {Instance(PanelType::MainPanel), Instance(PanelType::MainMenu)});
    for (const Opening& o : Openings()) {
        // The dice board comes with its own menu, as the main menu opens them; the tutorial's cash-out step
        // points at the cash counter, as the menu asks for it.
        if (o.type == PanelType::Mini_Dice) Out_Module::UIManager::ShowPanel(PanelType::Mini_Menu, o.from, {});
        if (o.type == PanelType::GuidePanel) {
            const engine::ui::View* cash = Instance(PanelType::MainMenu)->Find("Top/Cash");
            ASSERT_NE(cash, nullptr);
            Out_Module::UIManager::ShowGuidePanel(o.from, cash->WorldPosition(), cash->Size(), "Cashout_Cash");
        } else {
            Out_Module::UIManager::ShowPanel(o.type, o.from, o.args);
        }
        Run(2.0);
        if (Shown(o.type)) {
            if (o.type == PanelType::Mini_Dice)
                Check(o.name, {Instance(PanelType::Mini_Dice), Instance(PanelType::Mini_Menu)});
            else
                Check(o.name, {Instance(o.type)});
        } else {
            problems.push_back(std::string(o.name) + ": did not show");
        }
        HideEveryPopUp();
    }
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << vxtest::Lines(problems);
}

// Key boxes show their prizes by reward kind from the reward sheet; a prize with no icon there is a white square.
TEST_F(EveryPanel, EveryKeyBoxPrizeHasItsIcon) {
    LaunchToHomeAt({"en", kShapes[0]});
    std::set<Reward> kinds;
    for (int draw = 0; draw < 400; ++draw)
        for (int opened = 0; opened < 9; ++opened)
            for (bool gold : {false, true}) {
                int amount = 0;
                kinds.insert(Out_Module::ConfigManager::GetRandomdDrawBoxReward(amount, opened, gold));
            }
    ASSERT_TRUE(kinds.count(Reward::CashFragment)) << "the draw table no longer holds cash fragments";
    for (Reward kind : kinds)
        EXPECT_TRUE(Out_Module::SpriteManager::GetSprite(Out_Module::SpriteAtlas_Name::GetSingleReward,
                                                         engine::EnumName(kind)))
            << engine::EnumName(kind);
    EXPECT_TRUE(Out_Module::SpriteManager::GetSprite(Out_Module::SpriteAtlas_Name::GetSingleReward, "Empty"));
}

// The prize collection on a tall screen: the ring grows (never off the screen's sides) and what room is left
// falls evenly above it, between it and the spin row and under the row, instead of one empty band.
TEST_F(EveryPanel, ThePrizeCollectionSharesItsRoomEvenlyOnTallScreens) {
    float ringAt9x16 = 0;
    for (const Shape& shape : {kShapes[0], kShapes[1], kShapes[2], kShapes[3]}) {
        SCOPED_TRACE(shape.name);
        LaunchToHomeAt({"en", shape});
        Out_Module::UIManager::ShowPanel(PanelType::DrawPhonePanel, PanelType::MainMenu, {});
        Run(2.0);
        HideEveryPopUp();  // a first visit's prize
        Out_Module::UIManager::ShowPanel(PanelType::DrawPhonePanel, PanelType::MainMenu, {});
        Run(1.0);
        const engine::ui::View& page = *Instance(PanelType::DrawPhonePanel);
        const auto middle = vxtest::layoutcheck::OwnBox(*page.Find("Middle"));
        const auto ring = vxtest::layoutcheck::OwnBox(*page.Find("Middle/Ring"));
        const auto spin = vxtest::layoutcheck::OwnBox(*page.Find("Middle/Spin"));
        EXPECT_GE(ring.x0, 30.0f);
        EXPECT_LE(ring.x1, 1050.0f);
        if (shape.canvasHeight == 1920) {
            ringAt9x16 = ring.y1 - ring.y0;
            TearDown();
            SetUp();
            continue;
        }
        EXPECT_GT(ring.y1 - ring.y0, ringAt9x16) << "the ring grows into a taller screen";
        const float above = middle.y1 - ring.y1, between = ring.y0 - spin.y1, below = spin.y0 - middle.y0;
        EXPECT_NEAR(above, between, 2.0f);
        EXPECT_NEAR(below, between, 2.0f);
        EXPECT_LT(above, 0.11f * shape.canvasHeight) << "no band of a tenth of the screen";
        TearDown();
        SetUp();
    }
}

INSTANTIATE_TEST_SUITE_P(Panels, EveryPanelLayoutTest, ::testing::ValuesIn(EveryLanguageOnEveryShape()),
                         [](const auto& info) {
                             std::string name = std::string(info.param.code) + "_" + info.param.shape.name;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace hometest

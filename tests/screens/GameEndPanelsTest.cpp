/*
 * Drives the game-over, back-to-main and help panels through their buttons and checks the layout,
 * the texts and the messages they send to the game panel. Each test calls InPlay first, which
 * stores a record, launches to the home screen and shows the game panel, whose probe records what
 * reaches it. A test then shows a panel with an argument list, clicks its buttons and reads the
 * answers back with ToGame. The recorded calls are shared and pile up in order until something
 * clears them, so expected lists may include messages from earlier steps of the same test.
 */
#include <string>
#include <vector>

#include "core/ExtensionManager.h"
#include "screens/HomeScreensFixture.h"
#include "screens/Pop_BackMainPanel.h"
#include "screens/Pop_GameOverPanel.h"
#include "screens/Pop_HelpPanel.h"

namespace hometest {
namespace {

using Out_Module::GameState;
using Out_Module::LanguageAreaEnum;
using Out_Module::Pop_BackMainPanel;
using Out_Module::Pop_GameOverPanel;
using Out_Module::Pop_HelpPanel;
using Out_Module::Reward;
using Out_Module::SaveData;
using Out_Module::UIManager;
using Messages = std::vector<std::vector<int>>;

// The real game-over, back-to-main and help panels over the home screens; the game panel is a probe.
class GameEndPanelsTest : public HomeScreensTest {
protected:
    // The base set-up has to run first: it puts probes on the back-to-main and help panels, and
    // the paths and registrations made here must take their place.
    void SetUp() override {
        HomeScreensTest::SetUp();
        for (PanelType t : {PanelType::GameOverPanel, PanelType::BackToMainPanel, PanelType::HelpPanel}) {
            UIManager::panelPath[t] = UIManager::DefaultPanelPaths().at(t);
        }
        Out_Module::PanelRegistry::Register<Pop_GameOverPanel>(PanelType::GameOverPanel);
        Out_Module::PanelRegistry::Register<Pop_BackMainPanel>(PanelType::BackToMainPanel);
        Out_Module::PanelRegistry::Register<Pop_HelpPanel>(PanelType::HelpPanel);
    }
    // A returning player with `cards` in stock, in a play of the game panel (a probe).
    void InPlay(int cards) {
        // The record must be stored before the launch, because the launch is what loads it.
        StoreRecord([&](SaveData& d) {
            d.hasGetNewPlayerReward = true;
            d.guideStep = 5;
            d.cardNum = cards;
        });
        LaunchToHome();
        UIManager::ShowPanel(PanelType::GamePanel, PanelType::MainMenu, {1});
        // Drops the calls made by the launch and by showing the game panel, so a test sees only
        // what it causes itself.
        paneltest::Calls().clear();
    }
    // Gives the game-over style area a mode per style, and puts the player in the mode of `style`.
    void UseStyle(int style) {
        // A reference into the loaded config, so the edit takes effect in place. Clearing it first
        // keeps repeated calls from piling up modes. The player's mode picks its entry by name,
        // for example "S3" for style 3. Call this before showing the panel whose layout should
        // follow the style.
        auto& modes = Out_Module::ConfigManager::ABTestAsset()->ABTestConfigs.at(1).testModeDatas;
        modes.clear();
        for (int s : {1, 2, 3, 7}) modes.push_back({"S" + std::to_string(s), s});
        Data().mode = "S" + std::to_string(style);
    }
    // Needs the panel to have been shown before: Instance gives null when the panel manager holds
    // no such panel, and the result is dereferenced here.
    static Pop_GameOverPanel& Over() { return *Instance(PanelType::GameOverPanel)->Get<Pop_GameOverPanel>(); }
    // Filters by sender because the same arguments mean different things from different panels:
    // {1} from the menu pauses the play, while {1} from the back-to-main panel ends it.
    static Messages ToGame(PanelType from) {
        Messages out;
        for (const auto& c : CallsTo(PanelType::GamePanel, "message"))
            if (c.from == from) out.push_back(c.args);
        return out;
    }
    static std::string PlayFor(int n) {
        return Out_Module::LanguageManager::Format(Text(LanguageAreaEnum::GameOver_PlayAgain), n);
    }
};

TEST_F(GameEndPanelsTest, GameOverButtonsFollowTheABStyle) {
    InPlay(10);
    struct Case {
        int style;
        int cards;
        bool leftShown;
        int leftNeed, rightNeed;
        std::string leftCaption;
        float rightY;
    };
    // Style 1 offers home on the left and a replay with the same number of cards on the right;
    // style 2 has the replay alone. Style 3 repeats the number on the left and doubles it on the
    // right, so 1 card gives 1 and 2, and 2 cards give 2 and 4; at 4 only one button is left. A
    // lone button sits halfway between the two places: (-854 - 1017) / 2 = -935.5.
    const Case cases[] = {
        {1, 2, true, 0, 2, Text(LanguageAreaEnum::GameOver_HOME), -854},
        {2, 1, false, 0, 1, Text(LanguageAreaEnum::GameOver_HOME), -935.5f},
        {3, 4, false, 4, 4, PlayFor(4), -935.5f},
        {3, 2, true, 2, 4, PlayFor(2), -854},
        {3, 1, true, 1, 2, PlayFor(1), -854},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style) + ", " + std::to_string(c.cards) + " cards");
        UseStyle(c.style);
        // The first argument is the number of cards just played; pairs of reward kind and amount
        // follow, here 100 of kind 1.
        UIManager::ShowPanel(PanelType::GameOverPanel, PanelType::GamePanel, {c.cards, 1, 100});
        auto& p = Over();
        EXPECT_EQ(p.currentPanelStyle, c.style);
        EXPECT_EQ(p.homeButton.Owner().ActiveSelf(), c.leftShown);
        if (c.leftShown) {
            EXPECT_FLOAT_EQ(p.homeButton.Owner().LocalPosition().y, -1017);
            EXPECT_EQ(p.textHome.GetText(), c.leftCaption);
        }
        EXPECT_EQ(p.currentLeftButtonNeedCard, c.leftNeed);
        EXPECT_EQ(p.currentRightButtonNeedCard, c.rightNeed);
        EXPECT_EQ(p.againText.GetText(), PlayFor(c.rightNeed));
        EXPECT_FLOAT_EQ(p.againButton.Owner().LocalPosition().y, c.rightY);
        EXPECT_FLOAT_EQ(p.againButton.Owner().LocalPosition().x, 0);
    }
    // A style the panel does not know leaves the last layout as it was.
    UseStyle(7);
    // Four cards would ask for 4 on the right in any of the styles above, so a need of 2 can only
    // be left over from the last case, style 3 with one card.
    UIManager::ShowPanel(PanelType::GameOverPanel, PanelType::GamePanel, {4, 1, 100});
    EXPECT_EQ(Over().currentRightButtonNeedCard, 2);
    EXPECT_TRUE(Over().homeButton.Owner().ActiveSelf());
}

// With one card in stock and one just played, style 3 asks for 1 card on the left and 2 on the
// right, so one button can be paid for and the other cannot.
TEST_F(GameEndPanelsTest, GameOverButtonsReportTheChoiceOrOfferCardsWhenTheStockIsShort) {
    InPlay(1);
    UseStyle(3);
    UIManager::ShowPanel(PanelType::GameOverPanel, PanelType::GamePanel, {1, 1, 100});
    auto& p = Over();
    // Two cards with one in stock: the offer opens over the summary, which stays.
    p.againButton.Click();
    EXPECT_EQ(CallsTo(PanelType::GetMoreBingoCardsPanel, "show").size(), 1u);
    EXPECT_TRUE(Shown(PanelType::GameOverPanel));
    EXPECT_TRUE(ToGame(PanelType::GameOverPanel).empty());
    p.homeButton.Click();
    EXPECT_FALSE(Shown(PanelType::GameOverPanel));
    // A replay is reported as 0 followed by the number of cards, here the left button's 1.
    EXPECT_EQ(ToGame(PanelType::GameOverPanel), (Messages{{0, 1}}));
    // The summary itself spends nothing: the game panel does.
    EXPECT_EQ(Data().cardNum, 1);

    // In style 1 the same left button goes home, so it sends {1}, just as the close button does.
    UseStyle(1);
    UIManager::ShowPanel(PanelType::GameOverPanel, PanelType::GamePanel, {1, 1, 100});
    p.homeButton.Click();
    UIManager::ShowPanel(PanelType::GameOverPanel, PanelType::GamePanel, {1, 1, 100});
    p.closeButton.Click();
    // The calls were not cleared in between, so the replay from style 3 still leads the list.
    EXPECT_EQ(ToGame(PanelType::GameOverPanel), (Messages{{0, 1}, {1}, {1}}));
}

TEST_F(GameEndPanelsTest, GameOverListsOneLinePerKindWonWithCashAsMoney) {
    InPlay(5);
    Data().isPackBThisTime = true;
    const int gold = static_cast<int>(Reward::Gold), cash = static_cast<int>(Reward::Cash),
              key = static_cast<int>(Reward::Key);
    UIManager::ShowPanel(PanelType::GameOverPanel, PanelType::GamePanel, {2, gold, 1234567, cash, 250});
    auto& p = Over();
    EXPECT_EQ(p.textTitle.GetText(), Text(LanguageAreaEnum::REWARDS));
    // Lines are indexed by the number of the reward kind and may be null, so this has to stop the
    // test before the line is dereferenced.
    ASSERT_NE(p.items[static_cast<std::size_t>(cash)], nullptr);
    auto& cashLine = *p.items[static_cast<std::size_t>(cash)];
    EXPECT_EQ(p.items[static_cast<std::size_t>(gold)], &p.singleItem);
    EXPECT_EQ(p.singleItem.numText.GetText(), "1,234,567");
    EXPECT_EQ(p.singleItem.iconImage.Sprite(), "Gold");
    // Built with the game's own money format and cash formatter, so the check holds whatever text
    // the current language gives them.
    EXPECT_EQ(cashLine.numText.GetText(),
              Out_Module::LanguageManager::Format(Text(LanguageAreaEnum::Money_Symbol),
                                                  Out_Module::ExtensionManager::GetCashShowString(250, false)));
    EXPECT_EQ(cashLine.iconImage.Sprite(), "Cash");

    // The next summary hides the lines of the last, keeps the report's order, and shows a repeated kind's
    // last amount; kinds without a line are left out.
    UIManager::ShowPanel(PanelType::GameOverPanel, PanelType::GamePanel, {1, key, 1, 21, 5, -1, 5, key, 3, gold, 10});
    EXPECT_FALSE(cashLine.Line().ActiveSelf());
    ASSERT_NE(p.items[static_cast<std::size_t>(key)], nullptr);
    EXPECT_EQ(p.items[static_cast<std::size_t>(key)]->numText.GetText(), "3");
    // Gold led the last summary and must now come after the key, so lines in use have to be
    // reordered to follow the report.
    EXPECT_LT(p.items[static_cast<std::size_t>(key)]->Line().SiblingIndex(), p.singleItem.Line().SiblingIndex());
    EXPECT_TRUE(engine::Log::CapturedContains("no line for reward kind 21"));
    EXPECT_TRUE(engine::Log::CapturedContains("no line for reward kind -1"));
    EXPECT_FLOAT_EQ(p.singleItem.Line().Parent()->LocalScale().x, 1);

    // More kinds than fit at full size shrink the list to fit.
    std::vector<int> many{4};
    // Builds a report for 4 cards with seven different kinds, 10 of each.
    for (int kind : {1, 2, 3, 4, 5, 7, 18}) many.insert(many.end(), {kind, 10});
    UIManager::ShowPanel(PanelType::GameOverPanel, PanelType::GamePanel, many);
    engine::ui::View& lines = *p.singleItem.Line().Parent();
    int visible = 0;
    // Counts active children, not ChildCount, since a hidden line can still belong to the list.
    for (std::size_t i = 0; i < lines.ChildCount(); ++i) visible += lines.Child(i)->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(visible, 7);
    EXPECT_LT(lines.LocalScale().x, 1);
    EXPECT_LE(lines.LocalScale().x * (7 * p.singleItem.Line().Size().y), lines.Size().y);
}

TEST_F(GameEndPanelsTest, BackToMainFromTheMenuResumesOnEveryCloseAndLeavingEndsThePlay) {
    InPlay(5);
    // Set by hand because the game panel is a probe here; the fixture resets the card statics
    // before and after each test.
    Out_Module::CardGenerate::gameState = GameState::Playing;
    struct Case {
        const char* button;
        Messages sent;
    };
    // Every way of closing sends {0} to resume; leaving then adds {1} to end the play, and the
    // order is part of the check.
    for (const Case& c : {Case{"leave", {{0}, {1}}}, Case{"stay", {{0}}}, Case{"close", {{0}}}}) {
        SCOPED_TRACE(c.button);
        paneltest::Calls().clear();
        Menu().backMainButton.Click();
        ASSERT_TRUE(Shown(PanelType::BackToMainPanel));
        // The menu pauses the play as it opens the panel.
        EXPECT_EQ(ToGame(PanelType::MainMenu), (Messages{{1}}));
        auto& p = *Instance(PanelType::BackToMainPanel)->Get<Pop_BackMainPanel>();
        EXPECT_EQ(p.textTitle.GetText(), Text(LanguageAreaEnum::Back_Title));
        EXPECT_EQ(p.textLeave.GetText(), Text(LanguageAreaEnum::Back_LEAVE));
        // A std::string makes the comparisons below look at the text; comparing two char pointers
        // would compare addresses.
        const std::string button = c.button;
        (button == "leave" ? p.leaveButton : button == "stay" ? p.stayButton : p.closeButton).Click();
        EXPECT_FALSE(Shown(PanelType::BackToMainPanel));
        EXPECT_EQ(ToGame(PanelType::BackToMainPanel), c.sent);
    }
}

TEST_F(GameEndPanelsTest, HelpOpensFromTheMainPanelAndThePlayAndTellsItsOpenerWhenClosed) {
    InPlay(5);
    UIManager::ShowPanel(PanelType::MainPanel, PanelType::GamePanel, {});
    Main().helpButton.Click();
    ASSERT_TRUE(Shown(PanelType::HelpPanel));
    auto& p = *Instance(PanelType::HelpPanel)->Get<Pop_HelpPanel>();
    EXPECT_EQ(p.fromPanelType, PanelType::MainPanel);
    EXPECT_EQ(p.textTitle.GetText(), Text(LanguageAreaEnum::GameHelp_Title));
    EXPECT_EQ(p.textBingo4.GetText(), Text(LanguageAreaEnum::GameHelp_Bingo4));
    p.okButton.Click();
    EXPECT_FALSE(Shown(PanelType::HelpPanel));

    // Opened from the game panel this time, whose probe records the message that the main panel, a
    // real one, would not.
    UIManager::ShowPanel(PanelType::HelpPanel, PanelType::GamePanel, {});
    p.closeButton.Click();
    // Exactly one message with no arguments. As nothing was cleared, it also shows that closing
    // the help opened from the main panel sent the game panel nothing.
    EXPECT_EQ(ToGame(PanelType::HelpPanel), (Messages{{}}));
}

}  // namespace
}  // namespace hometest

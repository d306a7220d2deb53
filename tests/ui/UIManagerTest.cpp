/*
 * Drives the static panel manager through showing, hiding, messaging and layering panels, and
 * checks what reaches them. Probe controllers append the calls they get to one shared list, so a
 * test can compare both content and order, while failures are read from the captured log. Panels
 * need a template path and, to receive calls, a registered controller before they are shown, which
 * is why tests call UseProbe or set panelPath first. The manager must already have its three layer
 * roots, which the fixture supplies.
 */
#include <gtest/gtest.h>

#include "core/GameServices.h"
#include "PanelTestSupport.h"
#include "engine/Task.h"
#include "engine/ui/Button.h"
#include "ui/FlyReward.h"

using namespace paneltest;
using Out_Module::GuideType;
using Out_Module::Reward;
using Out_Module::UIManager;

namespace {

// PanelFixture's constructor runs before SetUp, so the services are reset and the layers exist by
// the time Init receives them. Its destructor resets the services in its body, while the canvas
// member and its views are still alive; that order matters because the manager refers to those
// views.
class UIManagerTest : public ::testing::Test, public PanelFixture {
protected:
    void SetUp() override { UIManager::Init(*menu, *base, *pop); }

    // Keeps the recorded order, so back() is the latest call that panel received.
    std::vector<Call> CallsOf(PanelType panel) const {
        std::vector<Call> out;
        for (const auto& c : Calls())
            if (c.panel == panel) out.push_back(c);
        return out;
    }
};

TEST_F(UIManagerTest, LockedCashoutOpensItsTasksOnlyWhenAskedWithOne) {
    struct Case {
        std::vector<int> args;
        bool unlocked;
        PanelType shown;
        Call expected;
    };
    // Only a locked cashout asked with 1 is redirected. The task panel then gets System and no
    // arguments, not the caller's MainMenu and {1}; the other three cases pass the caller and
    // arguments through unchanged.
    const Case cases[] = {
        {{1}, false, PanelType::EnterCashoutTaskPanel,
         {"show", PanelType::EnterCashoutTaskPanel, PanelType::System, {}}},
        {{0}, false, PanelType::CashoutPanel, {"show", PanelType::CashoutPanel, PanelType::MainMenu, {0}}},
        {{1}, true, PanelType::CashoutPanel, {"show", PanelType::CashoutPanel, PanelType::MainMenu, {1}}},
        {{}, false, PanelType::CashoutPanel, {"show", PanelType::CashoutPanel, PanelType::MainMenu, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "args " << c.args.size() << " unlocked " << c.unlocked);
        // A panel left from the previous case would make the PanelExist check on the other panel
        // fail, so the state starts over. Init and UseProbe have to follow the reset, since the
        // manager needs its layers and probes again.
        Out_Module::GameServices::ResetForTests();
        UIManager::Init(*menu, *base, *pop);
        Calls().clear();
        UseProbe({PanelType::CashoutPanel, PanelType::EnterCashoutTaskPanel});
        UIManager::SetCashoutUnlockedQuery([&] { return c.unlocked; });

        UIManager::ShowPanel(PanelType::CashoutPanel, PanelType::MainMenu, c.args);

        const PanelType other = c.shown == PanelType::CashoutPanel ? PanelType::EnterCashoutTaskPanel
                                                                    : PanelType::CashoutPanel;
        EXPECT_TRUE(UIManager::PanelShow(c.shown));
        EXPECT_FALSE(UIManager::PanelExist(other));
        // Stops the test before back() is called on an empty list, which would be undefined.
        ASSERT_FALSE(CallsOf(c.shown).empty());
        EXPECT_EQ(CallsOf(c.shown).back(), c.expected);
    }
}

TEST_F(UIManagerTest, FirstShowCreatesUnderTheLayerAndFillsTextsOnce) {
    UseProbe({PanelType::WheelPanel});
    UIManager::ShowPanel(PanelType::WheelPanel, PanelType::GamePanel, {3});
    UIManager::HidePanel(*Instance(PanelType::WheelPanel));
    UIManager::ShowPanel(PanelType::WheelPanel, PanelType::System, {});

    // Texts are filled before the first show call and not again on the second show, because hiding
    // keeps the instance. The second show carries its own sender and empty arguments, with nothing
    // left over from {3}.
    const std::vector<Call> expected = {
        {"content", PanelType::WheelPanel, PanelType::System, {}},
        {"show", PanelType::WheelPanel, PanelType::GamePanel, {3}},
        {"hide", PanelType::WheelPanel, PanelType::System, {}},
        {"show", PanelType::WheelPanel, PanelType::System, {}},
    };
    EXPECT_EQ(Calls(), expected);
    ASSERT_NE(Instance(PanelType::WheelPanel), nullptr);
    EXPECT_EQ(Instance(PanelType::WheelPanel)->Parent(), pop);
    EXPECT_EQ(pop->ChildCount(), 1u);
}

TEST_F(UIManagerTest, ShowingBringsAPanelToTheFrontWithoutHidingOthers) {
    UseProbe({PanelType::WheelPanel, PanelType::SlotsPanel});
    UIManager::ShowPanel(PanelType::WheelPanel, PanelType::System, {});
    UIManager::ShowPanel(PanelType::SlotsPanel, PanelType::System, {});
    // Siblings count from 0 and the last one is in front. The order is wheel 0, slots 1 here;
    // showing the wheel again moves it to 1 and leaves slots showing behind it.
    EXPECT_EQ(Instance(PanelType::SlotsPanel)->SiblingIndex(), 1);

    UIManager::ShowPanel(PanelType::WheelPanel, PanelType::System, {});
    EXPECT_EQ(Instance(PanelType::WheelPanel)->SiblingIndex(), 1);
    EXPECT_TRUE(UIManager::PanelShow(PanelType::SlotsPanel));
    EXPECT_TRUE(UIManager::PanelShow(PanelType::WheelPanel));
}

TEST_F(UIManagerTest, HiddenPanelStillExistsStillHearsMessagesAndLosesItsTasks) {
    UseProbe({PanelType::TaskPanel});
    UIManager::ShowPanel(PanelType::TaskPanel, PanelType::System, {});
    engine::ui::View& panel = *Instance(PanelType::TaskPanel);
    // The lambda captures nothing on purpose of lifetime: its closure is a temporary that dies
    // with this statement while the coroutine lives on, so a captured value would dangle. No frame
    // is advanced in this test, so the ten second wait cannot run out and only hiding can end the
    // task.
    panel.Tasks().Start("wait", []() -> engine::Task { co_await engine::WaitSeconds{10}; }());

    UIManager::HidePanel(panel);
    EXPECT_TRUE(UIManager::PanelExist(PanelType::TaskPanel));
    EXPECT_FALSE(UIManager::PanelShow(PanelType::TaskPanel));
    EXPECT_FALSE(panel.Tasks().IsRunning("wait"));

    UIManager::SendMessageToPanel(PanelType::MainMenu, PanelType::TaskPanel, {7, 8});
    EXPECT_EQ(Calls().back(), (Call{"message", PanelType::TaskPanel, PanelType::MainMenu, {7, 8}}));
}

TEST_F(UIManagerTest, UndeliverableMessagesAreLoggedAndDropped) {
    // MainPanel has not been shown, so there is no instance to deliver to. That is logged
    // differently from a panel that exists but has no listener.
    UIManager::SendMessageToPanel(PanelType::System, PanelType::MainPanel, {1});
    EXPECT_TRUE(engine::Log::CapturedContains("target panel have'n existed."));

    // A panel without a controller exists but cannot listen.
    UIManager::panelPath[PanelType::HelpPanel] = "Test/ProbePanel";
    UIManager::ShowPanel(PanelType::HelpPanel, PanelType::System, {});
    ASSERT_TRUE(UIManager::PanelShow(PanelType::HelpPanel));
    UIManager::SendMessageToPanel(PanelType::System, PanelType::HelpPanel, {1});
    EXPECT_TRUE(engine::Log::CapturedContains("target panel HelpPanel have't add listener."));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(UIManagerTest, PanelWithoutPathIsLoggedUntilOneIsAdded) {
    UIManager::ShowPanel(PanelType::System, PanelType::System, {5});
    EXPECT_TRUE(engine::Log::CapturedContains("no config panel System"));
    EXPECT_FALSE(UIManager::PanelExist(PanelType::System));

    // The earlier failed show must not stick: once a path is added, the same panel type opens.
    UIManager::AddNewPanelType(PanelType::System, "Test/ProbePanel");
    UIManager::ShowPanel(PanelType::System, PanelType::System, {});
    EXPECT_TRUE(UIManager::PanelShow(PanelType::System));

    // MainPanel already has a path, so the addition is refused and the old path stays in place.
    UIManager::AddNewPanelType(PanelType::MainPanel, "Elsewhere");
    EXPECT_TRUE(engine::Log::CapturedContains("panel has exist, can not add new panel :MainPanel"));
    EXPECT_EQ(UIManager::panelPath[PanelType::MainPanel], "BasePanel/MainPanel");
}

TEST_F(UIManagerTest, EachPanelGoesToItsLayer) {
    // System and the three boundary values belong to no layer of their own and fall back to base,
    // even the ones with Menu or Pop in their names.
    const std::pair<PanelType, engine::ui::View*> cases[] = {
        {PanelType::MainPanel, base},       {PanelType::GamePanel, base},
        {PanelType::Mini_Dice, base},       {PanelType::MainMenu, menu},
        {PanelType::Mini_Menu, menu},       {PanelType::SlotsPanel, pop},
        {PanelType::WheelPanel, pop},       {PanelType::System, base},
        {PanelType::Base______boundary, base}, {PanelType::Menu______boundary, base},
        {PanelType::Pop______boundary, base},
    };
    for (const auto& [type, layer] : cases) EXPECT_EQ(UIManager::GetPanelRoot(type), layer) << engine::EnumName(type);
}

TEST_F(UIManagerTest, ControllerMissingAViewNamesItAndShowsNothing) {
    struct Broken : Out_Module::UIPanel {
        // The bind fails inside the constructor, so the manager never gets a finished controller.
        explicit Broken(engine::ui::View& root) : UIPanel(PanelType::RankPanel, root) { BindView("avatar", "Body/Avatar"); }
    };
    UIManager::panelPath[PanelType::RankPanel] = "Test/ProbePanel";
    Out_Module::PanelRegistry::Register<Broken>(PanelType::RankPanel);

    UIManager::ShowPanel(PanelType::RankPanel, PanelType::System, {});
    EXPECT_TRUE(engine::Log::CapturedContains("RankPanel"));
    EXPECT_TRUE(engine::Log::CapturedContains("\"Body/Avatar\" is missing"));
    EXPECT_FALSE(UIManager::PanelExist(PanelType::RankPanel));
    // The factory takes a root view, so the view is built before the controller fails. It must not
    // stay behind as an empty child of the layer.
    EXPECT_EQ(pop->ChildCount(), 0u);
}

TEST_F(UIManagerTest, BindErrorNamesAMissingComponent) {
    struct WantsText : Out_Module::UIPanel {
        explicit WantsText(engine::ui::View& root) : UIPanel(PanelType::RankPanel, root) {
            Bind<engine::ui::Button>("label", "Body/Label");
        }
    };
    // The tree is built by hand and the controller constructed directly, so the exception itself
    // can be examined. "Body/Label" resolves to a plain view, which leaves the absent Button as
    // the only cause of the error.
    engine::ui::View root("Rank");
    root.CreateChild("Body").CreateChild("Label");
    try {
        WantsText panel(root);
        FAIL() << "bound a button that is not there";
    } catch (const Out_Module::PanelBindError& e) {
        EXPECT_EQ(e.ViewPath(), "Body/Label");
        EXPECT_NE(std::string(e.what()).find("RankPanel"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("Button"), std::string::npos);
    }
}

TEST_F(UIManagerTest, MissingTemplateIsLoggedAndShowsNothing) {
    UIManager::panelPath[PanelType::RateusPanel] = "Test/NoSuchPanel";
    UIManager::ShowPanel(PanelType::RateusPanel, PanelType::System, {});
    EXPECT_TRUE(engine::Log::CapturedContains("RateusPanel"));
    EXPECT_FALSE(UIManager::PanelExist(PanelType::RateusPanel));
}

TEST_F(UIManagerTest, GuidePanelOpensOnTheStepAndKeepsTheSpotlight) {
    UseProbe({PanelType::GuidePanel});
    // The step name is turned into its GuideType number, the panel's single argument. Position and
    // size do not travel with the show call; the manager keeps them for GetGuideMaskArgs, which
    // returns the position and writes the size through its parameter.
    UIManager::ShowGuidePanel(PanelType::MainMenu, {300, 400}, {120, 80}, "Unlock_Task");

    EXPECT_EQ(Calls().back(), (Call{"show", PanelType::GuidePanel, PanelType::MainMenu,
                                    {static_cast<int>(GuideType::Unlock_Task)}}));
    engine::ui::Vec2 size;
    EXPECT_EQ(UIManager::GetGuideMaskArgs(size), (engine::ui::Vec2{300, 400}));
    EXPECT_EQ(size, (engine::ui::Vec2{120, 80}));

    // The guide panel is already open, so the list is emptied first to prove that an unknown step
    // name sends it no further show call.
    Calls().clear();
    UIManager::ShowGuidePanel(PanelType::MainMenu, {}, {}, "NotAStep");
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(engine::Log::CapturedContains("NotAStep"));
}

TEST_F(UIManagerTest, PlayForwardersWaitForAPlayAndAShowingGamePanel) {
    // The manager is given a plain pointer to this object and calls through it later, so it has to
    // outlive those calls.
    struct Play : Out_Module::IPlayController {
        void AfterGetBingoWheelReward() override { ++wheel; }
        void AfterCloseFirstGetExtraReward() override { ++extra; }
        bool GetWillShowWheelPanel() override { return true; }
        int wheel = 0;
        int extra = 0;
    } play;

    // With no controller set, this call is dropped and not queued, which is why wheel is 1 and not
    // 2 below.
    UIManager::AfterGetBingoWheelReward();
    EXPECT_FALSE(UIManager::GetWillShowWheelPanel());

    UIManager::SetPlayController(&play);
    UIManager::AfterGetBingoWheelReward();
    UIManager::AfterFirstGetExtraReward();
    EXPECT_EQ(play.wheel, 1);
    EXPECT_EQ(play.extra, 1);
    // The controller answers true, but the result stays false until GamePanel is showing. The two
    // reward calls above have no such condition.
    EXPECT_FALSE(UIManager::GetWillShowWheelPanel());

    UseProbe({PanelType::GamePanel});
    UIManager::ShowPanel(PanelType::GamePanel, PanelType::MainMenu, {1});
    EXPECT_TRUE(UIManager::GetWillShowWheelPanel());
    // A hidden panel still exists, so this tells a check for showing apart from a check for
    // existence.
    UIManager::HidePanel(*Instance(PanelType::GamePanel));
    EXPECT_FALSE(UIManager::GetWillShowWheelPanel());
}

}  // namespace

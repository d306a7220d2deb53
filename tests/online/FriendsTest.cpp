/*
 * Checks the friends panel, the friend list and the help by opening them on the home-screen
 * fixture and reading their widgets. Most tests go through Open, which stores a record edited by
 * the test, launches to the home screen and shows the friends panel; the friend list and help are
 * then shown on top with UIManager. The invitation-reward panel is replaced by a probe, so a test
 * can read with which arguments it was opened. The last test needs no fixture and binds rows to a
 * hand-built view.
 */
#include <limits>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/render/ViewRenderer.h"
#include "online/FriendInviteRecordItem.h"
#include "online/FriendItem.h"
#include "online/FriendList.h"
#include "online/Friends.h"
#include "online/OnlinePanels.h"
#include "online/Pop_FriendHelpPanel.h"
#include "screens/HomeScreensFixture.h"
#include "support/NameBoxCheck.h"
#include "support/ScreenLayoutCheck.h"

namespace hometest {
namespace {

using Out_Module::AllData_FriendData_Friend;
using Out_Module::Friends;
using Out_Module::LanguageAreaEnum;
using Out_Module::Reward;

// Distance 1 is a friend the player invited and 2 one invited by a friend, which decides the tab
// of the friend list. The level keeps its default, since no caller sets it.
AllData_FriendData_Friend Friend(const std::string& name, double yesterday, int distance, double total) {
    AllData_FriendData_Friend f;
    f.user_name = name;
    f.yestday_doller = yesterday;
    f.distance = distance;
    f.sum_coin = total;
    f.user_img = 1001;
    return f;
}

// The friends panels on the home-screen fixture; the invitation-reward panel stays a probe to see what opens.
class FriendsTest : public HomeScreensTest {
protected:
    // The base fixture goes first, because the lines after it change the panel table: Friend gets
    // its default path, so the real panel opens, and FriendInviteOk becomes a probe.
    void SetUp() override {
        HomeScreensTest::SetUp();
        Out_Module::RegisterOnlinePanels();
        const auto paths = Out_Module::UIManager::DefaultPanelPaths();
        Out_Module::UIManager::panelPath[PanelType::Friend] = paths.at(PanelType::Friend);
        paneltest::UseProbe({PanelType::FriendInviteOk});
    }
    // A test may install a clipboard writer that captures its own local variables by reference, so
    // the writer has to go once the test body has ended.
    void TearDown() override {
        engine::Device::SetClipboardWriter(nullptr);
        HomeScreensTest::TearDown();
    }
    // Stores the record before the launch, so the panel shows data that went through loading. The
    // edit runs after the two defaults and can therefore override them; without an edit the record
    // has friend data marked as received but no friends set here. The returned panel is the live
    // instance, and a test may hide and show it again.
    template <class Edit>
    Friends& Open(Edit edit) {
        StoreRecord([&](Out_Module::SaveData& d) {
            d.isPackB = true;
            d.friendData.hasGet = true;
            edit(d);
        });
        LaunchToHome();
        Out_Module::UIManager::ShowPanel(PanelType::Friend, PanelType::MainMenu, {});
        return *Instance(PanelType::Friend)->Get<Friends>();
    }
};

// The expected okCount is inviteNum - received - 1, the rewards still waiting behind the one on
// offer: 5 invited and 3 received give 1, and 3 and 3 give -1, meaning nothing to offer. The
// opened list holds the reward type as a number and then the amount, so {1, 500} is 500 gold.
struct OfferCase {
    const char* name;
    int inviteNum, received;
    const char* icon;  // "" when the reward line is hidden
    const char* line;
    int okCount;
    std::vector<int> opened;  // empty when nothing opens
};

class FriendsOfferTest : public FriendsTest, public ::testing::WithParamInterface<OfferCase> {};

// Invitation rule of these cases: rewards 1 … 3 pay 50 friend coins, 4 … 10 pay 500 gold.
TEST_P(FriendsOfferTest, TheNextRewardLineAndTheWaitingRewardFollowTheRule) {
    const auto& c = GetParam();
    auto& panel = Open([&](Out_Module::SaveData& d) {
        auto& conf = d.friendData.reward_conf;
        d.friendData.invite_num = c.inviteNum;
        conf.invite_receive = c.received;
        conf.invite_flag = 3;
        conf.invite_end = 10;
        conf.lt_flag_type = Reward::FriendCoin;
        conf.lt_flag_num = 50;
        conf.gt_flag_type = Reward::Gold;
        conf.gt_flag_num = 500;
    });
    EXPECT_EQ(Visible(panel.invite_reward_numText), *c.icon != '\0');
    if (*c.icon) {
        EXPECT_EQ(panel.invite_reward_iconImage.Sprite(), c.icon);
        EXPECT_EQ(panel.invite_reward_numText.GetText(), c.line);
    }
    EXPECT_EQ(Out_Module::UIManager::inviteOkCount, c.okCount);
    const auto shows = CallsTo(PanelType::FriendInviteOk, "show");
    if (c.opened.empty()) {
        EXPECT_TRUE(shows.empty());
    } else {
        // Asserted and not just expected, since the next two checks read the first call.
        ASSERT_EQ(shows.size(), 1u);
        EXPECT_EQ(shows[0].from, PanelType::Friend);
        EXPECT_EQ(shows[0].args, c.opened);
    }
}

// The cases sit around the rule's two limits. With 3 received the next reward is the fourth, past
// invite_flag, and pays 500; with 1 received it is the second and pays 50. With 10 received
// invite_end is reached, so the line hides and nothing opens, although 12 - 10 - 1 still leaves a
// count of 1.
INSTANTIATE_TEST_SUITE_P(
    Rules, FriendsOfferTest,
    ::testing::Values(OfferCase{"later_reward_waits", 5, 3, "gold", "Next invite: +500", 1, {1, 500}},
                      OfferCase{
                          "early_reward_waits", 2, 1, "friendcoin_diamond", "Next invite: +50", 0, {23, 50}},
                      OfferCase{"all_claimed", 3, 3, "gold", "Next invite: +500", -1, {}},
                      OfferCase{"past_the_last_reward", 12, 10, "", "", 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FriendsTest, YesterdaysContributorsLeaveOutWholeZerosAndShowNamesAsPlainText) {
    // Only Rae's 3 has a whole part above zero: 0.7 and -0.5 both cut down to 0 and are left out.
    // The tagged name therefore appears only in the friend list, which does not depend on
    // yesterday's amount.
    auto& panel = Open([](Out_Module::SaveData& d) {
        d.friendData.two_user_list = {Friend("<size=90>Big</size>", 0.7, 1, 1), Friend("Rae", 3, 2, 1),
                                      Friend("Sol", -0.5, 1, 1)};
    });
    ASSERT_GE(panel.all_invite_friend_items.size(), 1u);
    std::vector<std::string> shown;
    // Rows can exist without being in use, so only the active ones count as shown.
    for (const auto& item : panel.all_invite_friend_items)
        if (item->Row().ActiveSelf()) shown.push_back(item->nameText.GetText());
    EXPECT_EQ(shown, std::vector<std::string>{"Rae"});
    EXPECT_TRUE(panel.lastdayGo.ActiveSelf());
    EXPECT_FALSE(panel.nofriend_tipGo.ActiveSelf());

    // A name is never read as markup, in either list.
    Out_Module::UIManager::ShowPanel(PanelType::FriendList, PanelType::Friend, {});
    auto& list = *Instance(PanelType::FriendList)->Get<Out_Module::FriendList>();
    auto& name = list.all_friends[0]->nameText;
    EXPECT_EQ(name.GetText(), "<size=90>Big</size>");
    EXPECT_FALSE(name.RichText());
    // A single span that still holds the tags shows that they were kept as text and not parsed
    // into styles.
    ASSERT_EQ(name.Spans().size(), 1u);
    EXPECT_EQ(name.Spans()[0].text, "<size=90>Big</size>");
    EXPECT_FALSE(list.emptyRect.ActiveSelf());
}

TEST_F(FriendsTest, NumbersAtTheLimitsOfTheirTypesShowAsTheLargestTheirFieldsHold) {
    constexpr int kMax = std::numeric_limits<int>::max();
    auto& panel = Open([](Out_Module::SaveData& d) {
        d.friendData.invite_num = kMax;
        d.friendData.yestday_team_all = kMax;
        d.friendData.user_total = 1e300;
        // With the smallest int as the received count and the largest as the invited count, a
        // plain int subtraction of the two would overflow. The minus-sign check below would catch
        // a wrapped result that reaches one of these texts.
        d.friendData.reward_conf.invite_receive = std::numeric_limits<int>::min();
        d.friendData.two_user_list = {Friend("Ann", 1e300, 1, 1e300)};
    });
    for (auto* text : {&panel.pt_numText, &panel.total_pt_numText, &panel.myfriends_numText,
                       &panel.yesterday_pt_numText}) {
        SCOPED_TRACE(text->GetText());
        EXPECT_EQ(text->GetText().find('-'), std::string::npos) << "nothing wraps round to a negative amount";
    }
    // These look for the digits anywhere in the text, because the widgets also hold words and size
    // tags around the number.
    EXPECT_NE(panel.pt_numText.GetText().find("1,000,000,000"), std::string::npos);
    EXPECT_NE(panel.myfriends_numText.GetText().find("1,000,000"), std::string::npos);
    Out_Module::UIManager::ShowPanel(PanelType::FriendList, PanelType::Friend, {});
    auto& list = *Instance(PanelType::FriendList)->Get<Out_Module::FriendList>();
    EXPECT_EQ(list.all_friends.at(0)->levelText.GetText().find('-'), std::string::npos);
}

// Friends' names, as their players typed them, in the yesterday rows (invitation records) and the friend list.
TEST_F(FriendsTest, EveryNameStaysOnOneLineInsideItsRow) {
    auto& panel = Open([](Out_Module::SaveData&) {});
    for (const auto& name : vxtest::HostileNames()) {
        SCOPED_TRACE(name.what);
        // The panel is hidden before the data changes and shown again afterwards, so each name is
        // filled in by a fresh showing. The first pass hides the panel that Open left showing.
        Out_Module::UIManager::HidePanel(panel.Root());
        Run(1.0);
        // Yesterday's 3 is enough to be listed among the contributors, and distance 1 puts the
        // friend on the tab the list opens with, so the same name is checked in both places.
        Data().friendData.two_user_list = {Friend(name.text, 3, 1, 5)};
        Out_Module::UIManager::ShowPanel(PanelType::Friend, PanelType::MainMenu, {});
        Run(1.0);
        auto problems = vxtest::CheckNameBoxes(panel.Root(), 540, 960, "en");
        EXPECT_TRUE(problems.empty()) << "friends panel:" << vxtest::Lines(problems);
        Out_Module::UIManager::ShowPanel(PanelType::FriendList, PanelType::Friend, {});
        Run(1.0);
        problems = vxtest::CheckNameBoxes(*Instance(PanelType::FriendList), 540, 960, "en");
        EXPECT_TRUE(problems.empty()) << "friend list:" << vxtest::Lines(problems);
        Out_Module::UIManager::HidePanel(*Instance(PanelType::FriendList));
    }
}

TEST_F(FriendsTest, WithoutFriendsTheTipShowsAndTheListAndYesterdayHide) {
    auto& panel = Open([](Out_Module::SaveData&) {});
    EXPECT_TRUE(panel.nofriend_tipGo.ActiveSelf());
    EXPECT_FALSE(panel.myfriendsButton.Owner().ActiveSelf());
    EXPECT_FALSE(panel.lastdayGo.ActiveSelf());
    EXPECT_FALSE(panel.friend_headImage1.Owner().ActiveSelf());

    // Each empty tab says why it is empty instead of showing a bare box.
    Out_Module::UIManager::ShowPanel(PanelType::FriendList, PanelType::Friend, {});
    auto& list = *Instance(PanelType::FriendList)->Get<Out_Module::FriendList>();
    EXPECT_TRUE(list.emptyRect.ActiveSelf());
    EXPECT_EQ(list.emptyText.GetText(), "No friends here yet. Friends you invite will show here.");
    // The second tab has its own wording, so the switch must change the text and not only keep the
    // empty box showing.
    list.indirect_friendButton.Click();
    EXPECT_TRUE(list.emptyRect.ActiveSelf());
    EXPECT_EQ(list.emptyText.GetText(), "No friends here yet. Friends invited by your friends will show here.");
}

TEST_F(FriendsTest, WithoutTheGameServiceTheInviteButtonSharesNothingAndSaysWhy) {
    int copies = 0;
    // The writer counts its calls and returns true, so an unwanted copy would show up in the count
    // and not as a failed write.
    engine::Device::SetClipboardWriter([&](const std::string&) { return ++copies > 0; });
    // The record has an invite code, so the missing piece is the service address: without it
    // InvitationLink returns an empty string and there is nothing to share. The click is still
    // reported once to analytics.
    auto& panel = Open([](Out_Module::SaveData& d) { d.inviteCode = "VX42"; });
    panel.inviteButton.Click();
    EXPECT_EQ(copies, 0);
    EXPECT_EQ(game->TipText(), Text(LanguageAreaEnum::Tip_FriendDataNotGet));
    EXPECT_EQ(Out_Module::AnalyticsSink::EventsWithToken("TOKEN_invite_button").size(), 1u);
    EXPECT_EQ(Friends::InvitationLink("VX42"), "");
    // The address ends in a slash to check that the link does not double it. In the code, a space
    // becomes %20, a question mark %3F and a hash %23.
    engine::Settings::SetForTests({{"game_service_url", "https://play.example.org/"}});
    EXPECT_EQ(Friends::InvitationLink("a b?c#"), "https://play.example.org/Vexoria/a%20b%3Fc%23");
}

// The help shows its own title and rule, and both its buttons close it.
TEST_F(FriendsTest, TheHelpShowsItsRuleAndClosesFromEitherButton) {
    Open([](Out_Module::SaveData&) {});
    // The help is shown anew on each pass, because the button pressed in the pass before has
    // closed it.
    for (const char* way : {"close", "continue"}) {
        Out_Module::UIManager::ShowPanel(PanelType::FriendHelpPanel, PanelType::Friend, {});
        auto& help = *Instance(PanelType::FriendHelpPanel)->Get<Out_Module::Pop_FriendHelpPanel>();
        ASSERT_TRUE(Out_Module::UIManager::PanelShow(PanelType::FriendHelpPanel)) << way;
        EXPECT_EQ(help.textTitle.GetText(), Text(LanguageAreaEnum::Friend_Help));
        EXPECT_EQ(help.textRule.GetText(), Text(LanguageAreaEnum::FriendHelp_Rule));
        EXPECT_EQ(help.textContinue.GetText(), Text(LanguageAreaEnum::CONTINUE));
        (std::string(way) == "close" ? help.closeButton : help.continueButton).Click();
        EXPECT_FALSE(Out_Module::UIManager::PanelShow(PanelType::FriendHelpPanel)) << way;
    }
}

class FriendsLanguageTest : public FriendsTest, public ::testing::WithParamInterface<const char*> {};

// The friends screen, an empty friend list and the help drawn at 540 px wide: every text stays in its box.
TEST_P(FriendsLanguageTest, EveryTextOfTheFriendScreensStaysInsideItsBox) {
    // The language and the sprite sizes are set before Open, so the launch and each panel shown
    // after it already use them.
    Out_Module::LanguageManager::SetLanguageOverride(GetParam());
    engine::ViewRenderer::InstallSpriteSizeProvider();
    Open([](Out_Module::SaveData&) {});
    const std::string font(Out_Module::LanguageManager::GetFontLanguageCode());
    // The whole canvas is checked after each showing, so the friends panel behind is covered too,
    // and the list is still open when the help is checked.
    for (PanelType panel : {PanelType::FriendList, PanelType::FriendHelpPanel}) {
        Out_Module::UIManager::ShowPanel(panel, PanelType::Friend, {});
        Run(1.0);
        const auto problems = vxtest::CheckTextsFit(canvas.Root(), 540, 960, font);
        EXPECT_TRUE(problems.empty()) << static_cast<int>(panel) << ":" << vxtest::Lines(problems);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, FriendsLanguageTest,
                         ::testing::Values("en", "ja", "ko", "hi", "ru", "pt-BR", "de", "fr", "zh-TW"),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameter's name, so pt-BR becomes pt_BR and zh-TW becomes zh_TW.
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

TEST(FriendRowsTest, ARowMissingAPartNamesItsPanelAndTheRow) {
    // The row has a Head with its image but no Star below it, so binding must stop at that part.
    // The number in the row's name lets the reported path tell which row is broken.
    engine::ui::View row("FriendItem(2)");
    row.CreateChild("Head").Add<engine::ui::Image>();
    try {
        Out_Module::FriendItem item(row);
        ADD_FAILURE() << "bound a friend row without its star";
    } catch (const Out_Module::PanelBindError& e) {
        // The two row types bind the same view but report different panels: FriendItem belongs to
        // the friend list and FriendInviteRecordItem to the friends panel.
        EXPECT_EQ(e.Panel(), PanelType::FriendList);
        EXPECT_EQ(e.ViewPath(), "FriendItem(2)/Head/Star");
    }
    try {
        Out_Module::FriendInviteRecordItem item(row);
        ADD_FAILURE() << "bound a contributor row without its star";
    } catch (const Out_Module::PanelBindError& e) {
        EXPECT_EQ(e.Panel(), PanelType::Friend);
        EXPECT_EQ(e.ViewPath(), "FriendItem(2)/Head/Star");
    }
}

}  // namespace
}  // namespace hometest

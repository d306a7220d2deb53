/*
 * Runs the game from a text script against a FakeService and compares what the script prints. Each
 * test sets the service's replies, seeds a record with a player id and passes the service's base
 * address to RunScript, which returns one line for each printing command; clicks, waits and settle
 * print none. The replies are built by FriendDataReply around InviteData and the fixed kFriends
 * list, so the expected texts can be worked out from those numbers. The service and the temporary
 * directory must outlive the script run.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "online/FakeService.h"
#include "online/OnlineDriver.h"

namespace onlinetest {
namespace {

// Five friends in stored order: two tie on yesterday's 12 coins, one brought only 0.7, two tie on 140 in
// total.
constexpr const char* kFriends =
    R"([{"user_img":1001,"yestday_doller":5,"distance":1,"user_name":"Ann","user_level":3,"sum_coin":20},)"
    R"({"user_img":1002,"yestday_doller":12,"distance":1,"user_name":"Bo <color=red>Boss</color>","user_level":4,"sum_coin":140},)"
    R"({"user_img":1003,"yestday_doller":0.7,"distance":2,"user_name":"Cy","user_level":5,"sum_coin":3},)"
    R"({"user_img":1004,"yestday_doller":12,"distance":2,"user_name":"Di","user_level":6,"sum_coin":88},)"
    R"({"user_img":1005,"yestday_doller":40,"distance":1,"user_name":"Ed","user_level":7,"sum_coin":140}])";

// Yesterday's 69 is 5 + 12 + 12 + 40 from kFriends, without Cy's 0.7. Rewards up to invite_flag 3
// pay the lt amount of 50, later ones up to invite_end 10 the gt amount of 500; with three
// received, the next is the fourth and pays 500.
std::string InviteData(int inviteNum, int received) {
    return R"({"yestday_team_all":69,"user_title":1006,"invite_num":)" + std::to_string(inviteNum) +
           R"(,"user_total":1234.9,"reward_conf":{"invite_receive":)" + std::to_string(received) +
           R"(,"invite_flag":3,"lt_flag_type":23,"lt_flag_num":50,"gt_flag_type":1,"gt_flag_num":500,"invite_end":10},)"
           R"("two_user_list":)" +
           kFriends + "}";
}

// The default code holds a space, a slash and an ampersand so that the shared link has to escape
// them: VX 42/& must come out as VX%2042%2F%26. The code is pasted into the JSON as it is, so a
// caller's own code must hold no quote or backslash.
std::string FriendDataReply(int inviteNum, int received, const std::string& code = "VX 42/&") {
    return R"({"invite_data":)" + InviteData(inviteNum, received) + R"(,"self_code":")" + code +
           R"(","uuid":"u-1","user_name":"Mia"})";
}

// A returning player with a stored id and A/B mode, so loading waits only for the friend data.
void SeedReturningPlayer(const vxtest::TempDir& dir) {
    SeedRecord(dir, [](Out_Module::SaveData& d) {
        d.uuid = "u-1";
        d.mode = "A";
    });
}

TEST(FriendsDriver, FriendDataFromLoadingFillsTheFriendsPanelAndBothTabs) {
    FakeService service;
    service.Set("/public_start/", {200, FriendDataReply(3, 3), 0});
    vxtest::TempDir dir;
    SeedReturningPlayer(dir);
    const auto lines =
        RunScript(dir,
                  "settle\nwait 1.5\nshown LoadingPanel\nclick MainMenu.giftButton\n"
                  "text Friend.pt_numText\ntext Friend.yesterday_pt_numText\n"
                  "text Friend.myfriends_numText\ntext Friend.invite_reward_numText\n"
                  "text Friend.all_invite_friend_items[0]/NameClip/Name\n"
                  "text Friend.all_invite_friend_items[0]/Reward\n"
                  "text Friend.all_invite_friend_items[1]/NameClip/Name\n"
                  "text Friend.all_invite_friend_items[2]/NameClip/Name\n"
                  "text Friend.all_invite_friend_items[3]/NameClip/Name\n"
                  "shown FriendInviteOk\n"
                  "click Friend.myfriendsButton\ntext FriendList.list_titleText\n"
                  "text FriendList.all_friends[0]/NameClip/Name\n"
                  "text FriendList.all_friends[1]/NameClip/Name\n"
                  "text FriendList.all_friends[2]/NameClip/Name\n"
                  "text FriendList.all_friends[2]/Level\ntext FriendList.all_friends[2]/Coins\n"
                  "click FriendList.indirect_friendButton\ntext FriendList.list_titleText\n"
                  "text FriendList.all_friends[0]/NameClip/Name\n"
                  "text FriendList.all_friends[1]/NameClip/Name\n"
                  "click FriendList.backButton\nclick Friend.inviteButton\nclipboard\nquit\n",
                  service.Base());
    // One entry for each printing command, in script order, so a command added to the script needs
    // its entry at the same place. An empty entry marks a line that is checked after the loop.
    const std::vector<std::string> expected{
        "false",  // loading ended early: the friend data arrived
        Quoted("1,234.9 <size=70>PT</size>"),  // PT with its hundredths, as on the cash-out page
        Quoted("69 <size=55>PT</size>"),
        Quoted("My friends: 3"),
        Quoted("Next invite: +500"),
        // Yesterday: the most first, of two equal the later stored first, 0.7 not listed.
        Quoted("Ed"),
        Quoted("+40 <size=40>PT</size>"),
        Quoted("Di"),
        Quoted("Bo <color=red>Boss</color>"),
        Quoted("Ann"),
        "false",
        Quoted("Friends you invited"),
        // Direct friends by total coins; Bo and Ed tie on 140.
        "",
        "",
        Quoted("Ann"),
        Quoted("Lv.3"),
        Quoted("20 PT"),
        Quoted("Friends invited by your friends"),
        Quoted("Di"),
        Quoted("Cy"),
        Quoted("Come and play Vexoria Bingo with me! " + service.Base() + "/Vexoria/VX%2042%2F%26"),
    };
    // Stops on a wrong count, because the loop and the tie check below index the lines directly.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (expected[i].empty()) continue;
        EXPECT_EQ(lines[i], expected[i]) << "line " << i;
    }
    const std::vector<std::string> tie{lines[12], lines[13]};
    EXPECT_TRUE((tie == std::vector<std::string>{Quoted("Bo <color=red>Boss</color>"), Quoted("Ed")}) ||
                (tie == std::vector<std::string>{Quoted("Ed"), Quoted("Bo <color=red>Boss</color>")}))
        << lines[12] << " " << lines[13];
}

TEST(FriendsDriver, WaitingInvitationRewardsAreClaimedOneAfterTheOther) {
    FakeService service;
    service.Set("/public_start/", {200, FriendDataReply(5, 3), 0});
    // Each reply moves the claimed count on by one, from 3 to 4 and then to 5, so one reward still
    // waits after the first claim and none after the second. user_total is the new total and not
    // an amount to add: the panel shows 1,300 and then 1,800.
    service.SetSequence("/public_invite/", {{200, R"({"user_total":1300,"invite_reward_num":4})", 0},
                                            {200, R"({"user_total":1800,"invite_reward_num":5})", 0}});
    vxtest::TempDir dir;
    SeedReturningPlayer(dir);
    const auto lines = RunScript(dir,
                                 "settle\nwait 1.5\nclick MainMenu.giftButton\nshown FriendInviteOk\n"
                                 "text FriendInviteOk.reward_numText\n"
                                 "click FriendInviteOk.double_rewardButton\nsettle\nshown FriendInviteOk\n"
                                 "text Friend.pt_numText\n"
                                 "click FriendInviteOk.double_rewardButton\nsettle\nshown FriendInviteOk\n"
                                 "text Friend.pt_numText\nrecord\nquit\n",
                                 service.Base());
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "true") << "two rewards wait: the fourth and the fifth invitation";
    EXPECT_EQ(lines[1], Quoted("x 500"));
    EXPECT_EQ(lines[2], "true") << "the second waiting reward follows the first";
    EXPECT_EQ(lines[3], Quoted("1,300 <size=70>PT</size>"));
    EXPECT_EQ(lines[4], "false");
    EXPECT_EQ(lines[5], Quoted("1,800 <size=70>PT</size>"));
    const auto record = nlohmann::json::parse(lines[6]);
    EXPECT_EQ(record["friendData"]["reward_conf"]["invite_receive"], 5);
    EXPECT_EQ(record["friendData"]["user_total"], 1800.0);
    EXPECT_EQ(record["gold"], Out_Module::SaveData::Created({}).gold)
        << "the service credits rewards, not the game";
    EXPECT_EQ(service.HitsOf("/public_invite/"), 2);
    // Fields is a list of pairs, so this comparison also fixes the order in which the two fields
    // are sent.
    EXPECT_EQ(service.LastForm("/public_invite/"), (Fields{{"uuid", "u-1"}, {"app_name", "A057_Vexoria"}}));
}

TEST(FriendsDriver, ARefusedClaimLetsThePlayerGoAndIsOfferedAgainOnTheNextVisit) {
    FakeService service;
    service.Set("/public_start/", {200, FriendDataReply(4, 3), 0});
    // Four invited and three received leave one reward waiting. A body of -1 is the service's
    // error form, which stores nothing, so the received count stays 3 and the offer returns on the
    // next visit.
    service.Set("/public_invite/", {200, "-1", 0});
    vxtest::TempDir dir;
    SeedReturningPlayer(dir);
    const auto lines =
        RunScript(dir,
                  "settle\nwait 1.5\nclick MainMenu.giftButton\nshown FriendInviteOk\n"
                  "click FriendInviteOk.double_rewardButton\nsettle\nshown FriendInviteOk\n"
                  "click Friend.backButton\nclick MainMenu.giftButton\nshown FriendInviteOk\n"
                  "click FriendInviteOk.closeButton\nshown FriendInviteOk\nshown Friend\nquit\n",
                  service.Base());
    // In order: offered, gone after the refusal, offered again after leaving and returning, gone
    // after its close button, and the friends panel still open.
    EXPECT_EQ(lines, (std::vector<std::string>{"true", "false", "true", "false", "true"}));
}

}  // namespace
}  // namespace onlinetest

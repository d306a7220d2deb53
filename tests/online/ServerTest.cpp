#include <string>

#include "core/FriendDataRanges.h"
#include "engine/Device.h"
#include "online/OnlineFixture.h"

namespace onlinetest {
namespace {

using Out_Module::GameManager;
using Out_Module::LanguageAreaEnum;
using Out_Module::Pop_LoadingPanel;

// FriendReply splices this text in unquoted, so it becomes a nested object of the reply. Its keys
// must keep the spelling the client reads, "yestday_doller" included, because a missing key counts
// as zero instead of failing.
constexpr const char* kInviteData =
    R"({"yestday_team_all":12,"user_title":1003,"invite_num":2,"user_total":40.5,)"
    R"("reward_conf":{"invite_receive":1,"invite_flag":3,"lt_flag_type":23,"lt_flag_num":50,"gt_flag_type":1,)"
    R"("gt_flag_num":500,"invite_end":10},"two_user_list":[{"user_img":1001,"yestday_doller":3.5,"distance":1,)"
    R"("user_name":"Ann","user_level":7,"user_time":"t","sum_coin":20}]})";

// Counts which of a request's three outcomes was reported. The callbacks capture this, so a Counts
// must stay in place until its request has ended; the tests keep it on the stack and run the
// client idle before leaving the body.
struct Counts {
    int ok = 0, error = 0, network = 0;
    Server::Callback Ok() {
        return [this] { ++ok; };
    }
    Server::Callback Error() {
        return [this] { ++error; };
    }
    Server::Callback Network() {
        return [this] { ++network; };
    }
};

// Gives these tests their own suite name and serves as the base of the parameterised fixtures,
// which share its setup.
class ServerTest : public OnlineTest {};

// Starts without a stored id or a known country, so a single call has to make three requests, each
// needing the one before it to end.
TEST_F(ServerTest, FirstFriendDataAsksForAnIdThenTheCountryOnceAndSendsItsFieldsInOrder) {
    // A scripted reply is the status, the body and a delay in milliseconds.
    service.Set("/get_random_id/", {200, "id-7f3a", 0});
    // The country arrives in upper case and must leave in the form as "br".
    service.Set("/event/country/", {200, R"({"ip":"10.1.2.3","country":"BR"})", 0});
    service.Set("/public_start/", {200, FriendReply(kInviteData, "VX42", "id-7f3a", "Mia"), 0});
    UseServices(service.Base());
    CoreOnly();
    Counts counts;
    // The last argument asks for the connecting overlay; false keeps the request in the
    // background.
    Client().ConnectToGetFriendData(counts.Ok(), counts.Error(), counts.Network(), false);
    ASSERT_TRUE(RunUntilIdle());

    // The exact count is asserted first because the checks below index into the list.
    const auto hits = service.Hits();
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].method + " " + hits[0].path, "GET /get_random_id/");
    EXPECT_EQ(hits[1].path, "/event/country/");
    EXPECT_EQ(hits[2].path, "/public_start/");
    // The comparison covers order as well as content: a field moved, added or dropped fails it.
    EXPECT_EQ(
        hits[2].form,
        (Fields{{"uuid", "id-7f3a"}, {"app_name", "A057_Vexoria"}, {"country", "br"}, {"ad_ios", "android"}}))
        << "no device_id without an advertising id";
    EXPECT_EQ(counts.ok, 1);
    EXPECT_EQ(counts.error + counts.network, 0);
    EXPECT_FALSE(OverlayShown()) << "no window was asked for";

    const auto& d = Data();
    EXPECT_TRUE(d.friendData.hasGet);
    EXPECT_EQ(d.friendData.user_title, 1003);
    ASSERT_EQ(d.friendData.two_user_list.size(), 1u);
    EXPECT_EQ(d.friendData.two_user_list[0].user_name, "Ann");
    // The reply carries the number 23 here, which has to arrive as the matching reward kind.
    EXPECT_EQ(d.friendData.reward_conf.lt_flag_type, Out_Module::Reward::FriendCoin);
    EXPECT_EQ(d.inviteCode, "VX42");
    EXPECT_EQ(d.uuid, "id-7f3a");
    EXPECT_EQ(d.user_name, "Mia");

    // The second request of the run reuses the id and the country.
    Client().ConnectToGetFriendData(counts.Ok(), nullptr, nullptr, false);
    ASSERT_TRUE(RunUntilIdle());
    // Hits are counted over the whole test, so a total still at one means the second call asked
    // for neither again.
    EXPECT_EQ(service.HitsOf("/get_random_id/"), 1);
    EXPECT_EQ(service.HitsOf("/event/country/"), 1);
    // Index 2 is the country's place in the form, after uuid and app_name.
    EXPECT_EQ(service.LastForm("/public_start/")[2], (std::pair<std::string, std::string>{"country", "br"}));
    EXPECT_EQ(counts.ok, 2);

    // Log capture starts in SetUp, so this covers both requests, including the replies that
    // brought these values.
    for (const char* secret : {"id-7f3a", "VX42", "Mia", "10.1.2.3"})
        EXPECT_FALSE(engine::Log::CapturedContains(secret)) << secret << " reached the log";
}

TEST_F(ServerTest, AnAdvertisingIdIsSentAndStoredAndTheABFormIsItsOwn) {
    service.Set("/public_name/", {200, R"({"user_name":"Neo"})", 0});
    service.Set("/event/ab/testcase", {200, R"({"abtest":"B","code":0})", 0});
    StoreRecord([](Out_Module::SaveData& d) { d.uuid = "u-9"; });
    UseServices(service.Base());
    CoreOnly();
    // Set before the first request so that both forms carry a device_id, unlike the first test,
    // where the field is left out.
    Server::advertisingIdQuery = [] { return std::string("ifa-55"); };
    Counts counts;
    // All three outcomes feed the same counter here, so the count shows just that the rename
    // reported back; the stored name further down shows that it succeeded.
    Client().ConnectToRename(counts.Ok(), counts.Ok(), counts.Ok(), "Neo");
    ASSERT_TRUE(RunUntilIdle());
    Client().ConnectToGetABTestConfig(counts.Ok(), nullptr, nullptr, false);
    ASSERT_TRUE(RunUntilIdle());

    EXPECT_EQ(service.HitsOf("/get_random_id/"), 0) << "a stored id is reused";
    EXPECT_EQ(
        service.LastForm("/public_name/"),
        (Fields{
            {"uuid", "u-9"}, {"device_id", "ifa-55"}, {"app_name", "A057_Vexoria"}, {"user_name", "Neo"}}));
    // This form differs from the others: it has no uuid and identifies the player by device_id
    // alone, next to the app version and the system name.
    EXPECT_EQ(service.LastForm("/event/ab/testcase"), (Fields{{"app_name", "A057_Vexoria"},
                                                              {"version", engine::Device::AppVersion()},
                                                              {"device_id", "ifa-55"},
                                                              {"os_name", "android"}}));
    EXPECT_EQ(counts.ok, 2);
    EXPECT_EQ(Data().adid, "ifa-55");
    EXPECT_EQ(Data().user_name, "Neo");
    EXPECT_EQ(Data().mode, "B");
    EXPECT_FALSE(engine::Log::CapturedContains("ifa-55"));
    EXPECT_FALSE(engine::Log::CapturedContains("u-9"));
}

TEST_F(ServerTest, AnABReplyWithAnotherCodeChangesNothingButStillSucceeds) {
    // The same body with code 0 sets the mode to B in the test above, so the code is the one thing
    // that differs.
    service.Set("/event/ab/testcase", {200, R"({"abtest":"B","code":3})", 0});
    StoreRecord([](Out_Module::SaveData& d) { d.uuid = "u-1"; });
    UseServices(service.Base());
    CoreOnly();
    Counts counts;
    Client().ConnectToGetABTestConfig(counts.Ok(), counts.Error(), counts.Network(), false);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(counts.ok, 1);
    EXPECT_EQ(Data().mode, "");
}

TEST_F(ServerTest, ANegativeBodyShowsTheErrorCodeTipAndStoresNothing) {
    // The status is 200, so the transport succeeded; the negative number in the body is what makes
    // this an error, reported through the error callback and not the network one.
    service.Set("/public_invite/", {200, "-3", 0});
    StoreRecord([](Out_Module::SaveData& d) {
        d.uuid = "u-1";
        // A value that is not the default, so that the check below can tell an untouched record
        // from one that was reset.
        d.friendData.user_total = 7;
    });
    UseServices(service.Base());
    CoreOnly();
    Counts counts;
    Client().ConnectToGetInviteReward(counts.Ok(), counts.Error(), counts.Network(), true);
    // The request task takes its first step on the frame after the call, so the overlay cannot be
    // expected straight away.
    Frame(1.0 / 60.0);
    Frame(1.0 / 60.0);
    EXPECT_TRUE(OverlayShown()) << "the connecting overlay is up while the claim is out";
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(counts.error, 1);
    EXPECT_EQ(counts.ok + counts.network, 0);
    EXPECT_TRUE(game->TipVisible());
    EXPECT_EQ(game->TipText(), "Error code :-3");
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(Data().friendData.user_total, 7);
    // Just over the tip's three seconds, so the tip must have run out.
    Run(3.1);
    EXPECT_FALSE(game->TipVisible()) << "the tip stays for 3 seconds";
}

// A body sent with status 200, and the name its test case gets.
struct OddReply {
    const char* name;
    const char* body;
};

class ServerOddReplyTest : public ServerTest, public ::testing::WithParamInterface<OddReply> {};

// A reply that is neither an error code nor the expected object stores nothing and calls nobody back.
TEST_P(ServerOddReplyTest, StoresNothingAndCallsNoCallback) {
    service.Set("/public_start/", {200, GetParam().body, 0});
    StoreRecord([](Out_Module::SaveData& d) {
        d.uuid = "u-1";
        // A marker that any partly applied reply would overwrite or clear.
        d.inviteCode = "OLD";
    });
    // With the country already known no country request is made, and with a stored id no id
    // request either, so the odd body is the first reply the client gets.
    Server::localCountry = "de";
    UseServices(service.Base());
    CoreOnly();
    Counts counts;
    Client().ConnectToGetFriendData(counts.Ok(), counts.Error(), counts.Network(), false);
    ASSERT_TRUE(RunUntilIdle());
    // One sum covers all three callbacks: a single call of any of them makes it nonzero. That the
    // client still went idle shows the request ended and was not left hanging.
    EXPECT_EQ(counts.ok + counts.error + counts.network, 0);
    EXPECT_FALSE(Data().friendData.hasGet);
    EXPECT_EQ(Data().inviteCode, "OLD");
    EXPECT_FALSE(OverlayShown());
}

// Several of these are valid JSON and fail later, on type: "5" is a number but not negative,
// two_user_list is a number where a list belongs, and 1.5 is refused for an integer field instead
// of being cut to 1. GoogleTest requires case names to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Replies, ServerOddReplyTest,
    ::testing::Values(OddReply{"positive_number", "5"}, OddReply{"not_json", "<html>busy</html>"},
                      OddReply{"array", "[1,2]"}, OddReply{"null", "null"}, OddReply{"empty", ""},
                      OddReply{"wrong_type", R"({"invite_data":{"two_user_list":3}})"},
                      OddReply{"unknown_reward_kind",
                               R"({"invite_data":{"reward_conf":{"lt_flag_type":999}}})"},
                      OddReply{"fraction_for_integer", R"({"invite_data":{"invite_num":1.5}})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerTest, ARedirectIsNeverFollowedSoTheFormGoesNowhereElse) {
    // Status 307 tells a client to repeat the same method and body at the new address, so
    // following it would post the player's form there.
    service.Set("/public_start/", {307, "", 0, "/elsewhere/"});
    // The target would answer with good friend data, so a followed redirect would show up in the
    // hit count, in hasGet and in the ok count.
    service.Set("/elsewhere/", {200, FriendReply(kInviteData), 0});
    StoreRecord([](Out_Module::SaveData& d) { d.uuid = "u-1"; });
    Server::localCountry = "de";
    UseServices(service.Base());
    CoreOnly();
    Counts counts;
    Client().ConnectToGetFriendData(counts.Ok(), counts.Error(), counts.Network(), false);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(service.HitsOf("/elsewhere/"), 0);
    EXPECT_FALSE(Data().friendData.hasGet);
    EXPECT_EQ(counts.ok, 0);
}

TEST_F(ServerTest, MissingKeysKeepZeroValuesButNeverWipeTheStoredId) {
    service.Set("/public_start/", {200, R"({"self_code":"ABC"})", 0});
    StoreRecord([](Out_Module::SaveData& d) {
        d.uuid = "u-1";
        // The stored 9 has to become 0: a successful reply replaces the friend data as a whole and
        // does not merge into it. The id is the exception, kept when the reply has no uuid.
        d.friendData.invite_num = 9;
    });
    Server::localCountry = "de";
    UseServices(service.Base());
    CoreOnly();
    Counts counts;
    Client().ConnectToGetFriendData(counts.Ok(), nullptr, nullptr, false);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(counts.ok, 1);
    const auto& d = Data();
    EXPECT_TRUE(d.friendData.hasGet);
    EXPECT_EQ(d.friendData.invite_num, 0);
    EXPECT_TRUE(d.friendData.two_user_list.empty());
    EXPECT_EQ(d.inviteCode, "ABC");
    EXPECT_EQ(d.uuid, "u-1");
}

// Counts and balances a service may send but no player can have are held at their fields' bounds on receipt.
TEST_F(ServerTest, RepliesAtTheLimitsOfTheirTypesAreClampedOnReceipt) {
    // The integers are the ends of the 32-bit range, so they still parse as int and are not
    // refused as a wrong type; 1e300 is likewise a finite double. What is tested is therefore the
    // clamping and not the parsing.
    service.Set("/public_start/",
                {200,
                 R"({"self_code":"ABC","invite_data":{"invite_num":2147483647,"yestday_team_all":2147483647,)"
                 R"("user_total":1e300,"reward_conf":{"invite_receive":-2147483648,"lt_flag_num":2147483647},)"
                 R"("two_user_list":[{"user_name":"Ann","sum_coin":-1e300,"yestday_doller":1e300,"user_level":2147483647}]}})",
                 0});
    service.Set("/public_invite/", {200, R"({"user_total":1.7e308,"invite_reward_num":-2147483648})", 0});
    StoreRecord([](Out_Module::SaveData& d) { d.uuid = "u-1"; });
    Server::localCountry = "de";
    UseServices(service.Base());
    CoreOnly();
    Counts counts;
    Client().ConnectToGetFriendData(counts.Ok(), nullptr, nullptr, false);
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(counts.ok, 1);
    const auto& f = Data().friendData;
    EXPECT_EQ(f.invite_num, Out_Module::kFriendCountMax);
    EXPECT_EQ(f.yestday_team_all, Out_Module::kFriendCountMax);
    EXPECT_EQ(f.user_total, Out_Module::kFriendPointsMax);
    // The lower bound is zero: the most negative int ends as 0, as does the sum_coin of -1e300
    // below.
    EXPECT_EQ(f.reward_conf.invite_receive, 0);
    EXPECT_EQ(f.reward_conf.lt_flag_num, Out_Module::kFriendRewardMax);
    ASSERT_EQ(f.two_user_list.size(), 1u);
    EXPECT_EQ(f.two_user_list[0].sum_coin, 0.0);
    EXPECT_EQ(f.two_user_list[0].yestday_doller, Out_Module::kFriendPointsMax);
    EXPECT_EQ(f.two_user_list[0].user_level, Out_Module::kFriendLevelMax);

    // Runs on the record the first reply left, where user_total already stands at its maximum;
    // 1.7e308 is close to the largest finite double, and the balance must still end at the bound.
    Client().ConnectToGetInviteReward(counts.Ok(), nullptr, nullptr, false);
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(counts.ok, 2);
    EXPECT_EQ(Data().friendData.user_total, Out_Module::kFriendPointsMax);
    EXPECT_EQ(Data().friendData.reward_conf.invite_receive, 0);
}

// One way for a request to fail. When refused is set nothing listens at the address, so status and
// delayMs play no part in the first attempt.
struct FailureCase {
    const char* name;
    int status;
    int delayMs;
    bool refused;
};

class ServerFailureTest : public ServerTest, public ::testing::WithParamInterface<FailureCase> {};

// A failed request shows the failure screen, reports a network error, and retry sends it again.
TEST_P(ServerFailureTest, ShowsTheFailureScreenAndRetryRepeatsTheRequest) {
    const auto& c = GetParam();
    std::string base = service.Base();
    if (c.refused) {
        // Starting a service yields a real local address, and its destruction at the end of this
        // block leaves nothing listening there. The address is copied into base, so it outlives
        // the service.
        FakeService gone;
        base = gone.Base();
    }
    // The body is a valid claim reply in each case, so the status, the delay or the missing
    // listener alone causes the failure.
    service.Set("/public_invite/", {c.status, R"({"user_total":60,"invite_reward_num":2})", c.delayMs});
    StoreRecord([](Out_Module::SaveData& d) { d.uuid = "u-1"; });
    // Shortens the fixture's 3 seconds so that the timeout case, which answers after 800 ms,
    // passes the limit at 500 ms without slowing the test.
    Server::totalTimeoutSeconds = 0.5;
    UseServices(base);
    CoreOnly();
    Counts counts;
    Client().ConnectToGetInviteReward(counts.Ok(), counts.Error(), counts.Network(), true);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(counts.network, 1);
    EXPECT_TRUE(FailureShown());
    EXPECT_EQ(Client().titleText.GetText(), Text(LanguageAreaEnum::Net_ERROR));
    EXPECT_EQ(Client().tipText.GetText(), Text(LanguageAreaEnum::Net_ERROR_Mssage));
    EXPECT_EQ(Client().state_iconImage.Sprite(), "nonet");
    // The icon turns while connecting, so the failure picture has to be set upright again.
    EXPECT_EQ(Client().state_iconImage.Owner().Rotation(), 0.0f);
    EXPECT_EQ(Client().retryButton.Owner().Find("Text")->Get<engine::ui::Text>()->GetText(),
              Text(LanguageAreaEnum::Net_RETRY));

    // The service recovers; retry repeats the claim with the same callbacks.
    service.Set("/public_invite/", {200, R"({"user_total":60,"invite_reward_num":2})", 0});
    // Retry is measured as a difference from here, so the first attempt's own hit does not matter.
    const int before = service.HitsOf("/public_invite/");
    Client().OnRetryButtonClick();
    // No frame has run since the click, so the failure screen must go at once and not when the new
    // request starts.
    EXPECT_FALSE(FailureShown());
    ASSERT_TRUE(RunUntilIdle());
    // The client still points at the dead address, so the reply scripted on the live service
    // cannot reach it and the second attempt fails like the first.
    if (c.refused) {
        EXPECT_EQ(counts.network, 2) << "nothing listens there still";
        EXPECT_TRUE(FailureShown());
    } else {
        EXPECT_EQ(service.HitsOf("/public_invite/"), before + 1);
        EXPECT_EQ(counts.ok, 1);
        EXPECT_FALSE(OverlayShown());
        EXPECT_EQ(Data().friendData.user_total, 60);
        EXPECT_EQ(Data().friendData.reward_conf.invite_receive, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, ServerFailureTest,
                         ::testing::Values(FailureCase{"server_error", 500, 0, false},
                                           FailureCase{"timeout", 200, 800, false},
                                           FailureCase{"refused", 200, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct IdReplyCase {
    const char* name;
    int status;
    const char* body;
};

class ServerIdFailureTest : public ServerTest, public ::testing::WithParamInterface<IdReplyCase> {};

// An id request that brings no id (another status, the service's error code, text that is no id) stops the
// request before any form, and the player keeps no id.
TEST_P(ServerIdFailureTest, StopsBeforeAnyForm) {
    // No id is stored in this test, so the claim has to fetch one first, and this reply is what it
    // gets.
    service.Set("/get_random_id/", {GetParam().status, GetParam().body, 0});
    UseServices(service.Base());
    CoreOnly();
    Counts counts;
    Client().ConnectToGetInviteReward(counts.Ok(), counts.Error(), counts.Network(), true);
    ASSERT_TRUE(RunUntilIdle());
    // A failed id request counts as a network failure even when the service sent an error code
    // such as -1; the same kind of body in answer to the claim itself goes to the error callback.
    EXPECT_EQ(counts.network, 1);
    EXPECT_TRUE(FailureShown());
    EXPECT_EQ(service.HitsOf("/public_invite/"), 0);
    EXPECT_EQ(Data().uuid, "");
}

// All three statuses are in the success range, so the status class alone cannot decide: 204 brings
// no text, -1 is an error code, and "id 7" contains a space.
INSTANTIATE_TEST_SUITE_P(Replies, ServerIdFailureTest,
                         ::testing::Values(IdReplyCase{"no_content", 204, ""},
                                           IdReplyCase{"error_code", 200, "-1"},
                                           IdReplyCase{"two_words", 200, "id 7"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerTest, TheConnectingIconTurnsWhileTheRequestIsOut) {
    // The delay is real time, while the frames below advance game time without sleeping, so they
    // are over before the reply arrives.
    service.Set("/public_invite/", {200, R"({"user_total":1})", 300});
    StoreRecord([](Out_Module::SaveData& d) { d.uuid = "u-1"; });
    UseServices(service.Base());
    CoreOnly();
    Client().ConnectToGetInviteReward(nullptr, nullptr, nullptr, true);
    // The first frame starts the task, which leaves 30 frames of turning: 300 degrees a second for
    // 30/60 s gives -150. The tolerance of 6 allows for one frame more or less, at 5 degrees each.
    for (int i = 0; i < 31; ++i) Frame(1.0 / 60.0);
    EXPECT_TRUE(Server::isConnecting);
    EXPECT_TRUE(OverlayShown());
    EXPECT_FALSE(Client().retryButton.Owner().ActiveSelf());
    EXPECT_EQ(Client().tipText.GetText(), Text(LanguageAreaEnum::Net_Connecting));
    EXPECT_EQ(Client().state_iconImage.Sprite(), "loading");
    EXPECT_NEAR(Client().state_iconImage.Owner().Rotation(), -300.0f * 30 / 60, 6.0f);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_FALSE(Server::isConnecting);
    EXPECT_FALSE(OverlayShown());
}

struct LateABCase {
    const char* name;
    bool loadingEnded;
};

// Runs the same A/B failure on both sides of the end of loading.
class ServerLateABTest : public ServerTest, public ::testing::WithParamInterface<LateABCase> {};

TEST_P(ServerLateABTest, AnABFailureIsSilentOnlyOnceLoadingHasEnded) {
    service.Set("/event/ab/testcase", {500, "", 0});
    StoreRecord([](Out_Module::SaveData& d) { d.uuid = "u-1"; });
    UseServices(service.Base());
    CoreOnly();
    // The manager has not been started, so loading does not end by itself and the flag is set by
    // hand.
    GameManager::isLoadingEnd = GetParam().loadingEnded;
    Counts counts;
    Client().ConnectToGetABTestConfig(counts.Ok(), counts.Error(), counts.Network(), false);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(counts.network, 1);
    // The network callback runs in both cases; just the screen differs. During loading it appears
    // even though the call asked for no overlay.
    EXPECT_EQ(FailureShown(), !GetParam().loadingEnded);
}

INSTANTIATE_TEST_SUITE_P(Times, ServerLateABTest,
                         ::testing::Values(LateABCase{"during_loading", false},
                                           LateABCase{"after_loading", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerTest, TheFailureScreenCanBeClosedSoAnOfflinePlayerGoesOn) {
    StoreRecord([](Out_Module::SaveData& d) { d.uuid = "u-1"; });
    service.Set("/public_invite/", {503, "", 0});
    UseServices(service.Base());
    CoreOnly();
    Client().ConnectToGetInviteReward(nullptr, nullptr, nullptr, true);
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_TRUE(FailureShown());
    Client().closeButton.Click();
    EXPECT_FALSE(OverlayShown());
    // An overlay that is hidden but still blocks raycasts would swallow the taps meant for the
    // panels beneath it.
    EXPECT_FALSE(Client().canvasGroup.BlocksRaycasts());
    EXPECT_EQ(service.HitsOf("/public_invite/"), 1) << "closing repeats nothing";
}

TEST_F(ServerTest, LoadingEndsEarlyWhenBothRepliesArrive) {
    service.Set("/get_random_id/", {200, "id-1", 0});
    service.Set("/event/country/", {200, R"({"country":"us"})", 0});
    service.Set("/public_start/", {200, FriendReply(kInviteData), 0});
    service.Set("/event/ab/testcase", {200, R"({"abtest":"B","code":0})", 0});
    // Has to come before Launch, because it wires the requests that the loading panel makes.
    UseServices(service.Base());
    Launch();
    double gameTime = 0;
    ASSERT_TRUE(RunUntil([&] {
        // The condition is checked once per frame, so this adds up game time; real time runs
        // differently because each frame also waits for a millisecond.
        gameTime += 1.0 / 60.0;
        return GameManager::isLoadingEnd;
    }));
    EXPECT_LT(gameTime, 1.6) << "without both replies loading takes 5.5 s";
    EXPECT_TRUE(Data().friendData.hasGet);
    EXPECT_EQ(Data().mode, "B");
    EXPECT_FALSE(OverlayShown());
}

TEST_F(ServerTest, PlainHttpToAnotherMachineIsRefusedAndNothingIsRequested) {
    UseServices("http://games.example.org:8000");
    EXPECT_TRUE(engine::Log::CapturedContains("plain http address of another machine"));
    EXPECT_TRUE(Server::getdata_uri_dic.empty());
    // The loading panel's hooks stay empty, so loading has no request to call.
    EXPECT_FALSE(Pop_LoadingPanel::services.connectToGetFriendData);
    EXPECT_FALSE(Pop_LoadingPanel::services.connectToGetABTestConfig);
    CoreOnly();
    Counts counts;
    Client().ConnectToGetInviteReward(counts.Ok(), counts.Error(), counts.Network(), true);
    // No task is expected, so a few frames are run to give a wrongly started request the chance to
    // show itself.
    Run(0.1);
    EXPECT_EQ(Client().RequestsStarted(), 0);
    EXPECT_FALSE(OverlayShown());
}

}  // namespace
}  // namespace onlinetest

/*
 * Drives the event logger with a desktop attribution SDK that writes each event to a file in a
 * temporary directory, then reads that file back to check tokens and parameters. Game, SDK, HTTP
 * client and logger share one frame loop, which moves only when a test advances it. Tests start
 * the logger before sending anything. Attribution reports, deep links and the install-click check
 * all end in the same switch, GameManager::WillSetPackB, so most tests watch that flag. The
 * install-click tests talk to real local HTTP servers and therefore also wait in real time.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdjustEventLogger.h"
#include "ads/DeepLink.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/FrameLoop.h"
#include "engine/HttpClient.h"
#include "engine/Settings.h"
#include "engine/attribution/DesktopAttributionSdk.h"
#include "online/FakeService.h"
#include "support/CoreEnvironment.h"

namespace {

namespace fs = std::filesystem;
using Out_Module::AdjustEventLogger;
using Out_Module::GameManager;
using Out_Module::Reward;
using Params = std::vector<std::pair<std::string, std::string>>;

class AdjustEventLoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.SetUp();
        engine::Settings::SetForTests({});
        // The process id keeps test processes that run side by side apart. Tests within one
        // process reuse the directory, so it is emptied before each one.
        dir = fs::temp_directory_path() / ("vx_events_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        sdk.SetEventFile(dir / "events.jsonl");
        game = std::make_unique<GameManager>(loop);
    }
    void TearDown() override {
        // Released in the reverse of the order of creation: the game comes from SetUp, the logger
        // from StartLogger and the deep link last. Resetting an empty pointer does nothing, so
        // tests that never made a logger or deep link pass through here too.
        deepLink.reset();
        logger.reset();
        game.reset();
        fs::remove_all(dir);
        engine::Settings::SetForTests({});
        env.TearDown();
    }

    // The default config has no token overrides, so events are written under their own names such
    // as "open", and no install-check address, so no request is made.
    void StartLogger(AdjustEventLogger::Config config = {"apptoken0001", {}, ""}) {
        logger = std::make_unique<AdjustEventLogger>(sdk, std::move(config), &http, loop);
        logger->Start();
    }
    // Advances simulated time only: two frames are about 0.033 s on the loop's clock and take no
    // real waiting.
    void Frames(int n) { loop.AdvanceFrames(n, 1.0 / 60.0); }

    // The events written to events.jsonl: token and parameters.
    std::vector<std::pair<std::string, Params>> FileEvents() const {
        // Each line is one JSON object whose params are an array of [key, value] pairs, so their
        // order survives the round trip. A missing key or a malformed line throws and fails the
        // test. A file that cannot be opened reads as no events, which lets tests check that
        // nothing was sent.
        std::vector<std::pair<std::string, Params>> out;
        std::ifstream in(dir / "events.jsonl");
        for (std::string line; std::getline(in, line);) {
            const auto j = nlohmann::json::parse(line);
            Params p;
            for (const auto& kv : j.at("params")) p.emplace_back(kv.at(0), kv.at(1));
            out.emplace_back(j.at("token"), std::move(p));
        }
        return out;
    }
    std::vector<std::string> FileTokens() const {
        std::vector<std::string> out;
        for (const auto& [token, params] : FileEvents()) out.push_back(token);
        return out;
    }

    vxtest::CoreEnvironment env;
    // Must stay above http and sdk: members are initialised in declaration order, and both are
    // constructed from the loop. Destruction runs the other way, so the loop also outlives them.
    engine::FrameLoop loop;
    engine::HttpClient http{loop};
    engine::DesktopAttributionSdk sdk{loop};
    fs::path dir;
    std::unique_ptr<GameManager> game;
    std::unique_ptr<AdjustEventLogger> logger;
    std::unique_ptr<Out_Module::DeepLink> deepLink;
};

}  // namespace

TEST_F(AdjustEventLoggerTest, EveryBuilderWritesItsTokenAndParametersInOrder) {
    auto& d = GameManager::SaveData();
    d.installVersion = "1.2.0";
    d.mode = "B";
    // Cash, gold and cards get clearly different values, so a builder that mixes up two of them
    // fails the comparison.
    d.cash = 12345;
    d.gold = 678;
    d.amazonCard = 9;
    // The three counters differ for the same reason: the stage_end id is 3, the gift ids are 4 and
    // the box id is 5.
    d.totalPlayTimes = 3;
    d.luckySpinTimes = 4;
    d.totalOpenBoxTimes = 5;
    StartLogger();
    // Each expected list below begins with these two pairs.
    const Params head{{"install_version", "1.2.0"}, {"ab_version", "B"}};
    // Cash and gold each appear twice: cash 12345 as value and other_int2, gold 678 as new_value
    // and other_int1. The 9 in stage_id is amazonCard.
    const Params money{{"value", "12345"}, {"new_value", "678"}, {"stage_id", "9"}, {"other_int1", "678"}, {"other_int2", "12345"}};
    // Builds head, then the event's own pairs, then an optional tail, usually money. Events that
    // put a pair between the money fields, such as reason in "gift", spell out the whole list
    // instead.
    const auto with = [&](Params more, const Params& tail = {}) {
        Params p = head;
        p.insert(p.end(), more.begin(), more.end());
        p.insert(p.end(), tail.begin(), tail.end());
        return p;
    };
    struct Case {
        const char* name;
        std::function<void()> send;
        std::string token;
        Params params;
    };
    // The type code depends on the event. In "gift" Cash is 0, iPad 1 and PlayBingoTicket 2, with
    // reason 1 for claimed and 0 for declined; in "task" Gold is 1 and Key is -1. Params is a
    // vector, so a right pair in the wrong place also fails.
    const std::vector<Case> cases = {
        {"game start", [] { GameManager::SendAdjustGameStartEvent(); }, "open", head},
        {"play with 3 cards", [] { GameManager::SendAdjustGameClickPlayEvent(3); }, "stage_start",
         with({{"id", "3"}, {"power_ok", "3"}})},
        {"game end", [this] { game->SendAdjustGameEndEvent(true, 2); }, "stage_end",
         with({{"id", "3"}, {"value", "12345"}, {"new_value", "678"}, {"stage_id", "9"}, {"time", "0"}, {"reason", "1"},
               {"power_ok", "2"}, {"other_int1", "678"}, {"other_int2", "12345"}})},
        {"rewarded ad seen", [] { GameManager::SendAdjustPlayAdEvent(true, true, "转盘,获得奖励:金币"); }, "ad",
         with({{"id", "转盘,获得奖励:金币"}, {"type", "1"}}, money)},
        {"interstitial missing", [] { GameManager::SendAdjustPlayAdEvent(false, false, "存钱"); }, "noads",
         with({{"id", "存钱"}, {"type", "0"}}, money)},
        {"pack B", [] { GameManager::SendAdjustSetPackBEvent(); }, "packb", head},
        {"declined bingo cards", [] { GameManager::SendAdjustDrawRewardsEvent(Reward::PlayBingoTicket, false); }, "gift",
         with({{"id", "4"}, {"type", "2"}, {"value", "12345"}, {"new_value", "678"}, {"stage_id", "9"}, {"reason", "0"},
               {"other_int1", "678"}, {"other_int2", "12345"}})},
        {"claimed cash", [] { GameManager::SendAdjustDrawRewardsEvent(Reward::Cash, true); }, "gift",
         with({{"id", "4"}, {"type", "0"}, {"value", "12345"}, {"new_value", "678"}, {"stage_id", "9"}, {"reason", "1"},
               {"other_int1", "678"}, {"other_int2", "12345"}})},
        {"claimed fragment", [] { GameManager::SendAdjustDrawRewardsEvent(Reward::iPad, true); }, "gift",
         with({{"id", "4"}, {"type", "1"}, {"value", "12345"}, {"new_value", "678"}, {"stage_id", "9"}, {"reason", "1"},
               {"other_int1", "678"}, {"other_int2", "12345"}})},
        {"task with gold", [] { GameManager::SendAdjustFinishTaskEvent(7, Reward::Gold); }, "task",
         with({{"id", "7"}, {"type", "1"}}, money)},
        {"task with keys", [] { GameManager::SendAdjustFinishTaskEvent(8, Reward::Key); }, "task",
         with({{"id", "8"}, {"type", "-1"}}, money)},
        {"deep link", [] { GameManager::SendAdjustFBDeepLink("vexoria://invite?c=1"); }, "deeplink",
         with({{"link", "vexoria://invite?c=1"}, {"order_id", "vexoria://invite?c=1"}})},
        {"invite button", [] { GameManager::SendAdjustClickInviteButtonEvent(); }, "invite_button", head},
        {"friends page", [] { GameManager::SendAdjustTodayFirstClickFriendEvent(); }, "invte_page", head},
        {"key boxes", [] { GameManager::SendAdjustOpenBoxEvent(); }, "box", with({{"id", "5"}})},
    };
    for (const auto& c : cases) c.send();
    const auto written = FileEvents();
    // The loop below uses one index for both lists, so a different count has to stop the test
    // here. Equal counts also show that each call wrote exactly one event.
    ASSERT_EQ(written.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(written[i].first, cases[i].token);
        EXPECT_EQ(written[i].second, cases[i].params);
    }
}

TEST_F(AdjustEventLoggerTest, ConfiguredTokensReplaceTheEventNamesAndTheAppTokenIsNeverWritten) {
    // Only "open" gets a token of its own, so the box event shows the fallback to the event name.
    // The settings have to be in place before Config::FromSettings reads them.
    engine::Settings::SetForTests({{"analytics_app_token", "q7w8e9r0t1y2"}, {"analytics_token_open", "ab12cd"},
                                   {"install_check_url", "not a web address"}});
    StartLogger(AdjustEventLogger::Config::FromSettings());
    EXPECT_TRUE(logger->InstallCheckUrl().empty()) << "a bad address means no request";
    GameManager::SendAdjustGameStartEvent();
    GameManager::SendAdjustOpenBoxEvent();
    EXPECT_EQ(FileTokens(), (std::vector<std::string>{"ab12cd", "box"}));
    // Searches the raw text, not the parsed events, because FileEvents keeps only token and params
    // and would miss the app token in another field.
    std::ifstream in(dir / "events.jsonl");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("q7w8e9r0t1y2"), std::string::npos);
    EXPECT_EQ(Out_Module::AnalyticsSink::Events().size(), 2u) << "the in-memory sink still sees every event";
}

TEST_F(AdjustEventLoggerTest, AnyNetworkButOrganicSwitchesPackBOnOnceAndDuringLoadingOnlyWhenLoadingEnds) {
    StartLogger();
    // Counts from the file, so it sees how often the switch was reported and not just its final
    // state.
    const auto packBEvents = [this] {
        int n = 0;
        for (const auto& t : FileTokens()) n += t == "packb";
        return n;
    };
    // Neither "Organic" nor an empty network name counts as a paid install, so both flags stay
    // false.
    logger->OnAttributionChangedCallback({"Organic"});
    logger->OnAttributionChangedCallback({""});
    EXPECT_FALSE(GameManager::WillSetPackB);
    EXPECT_FALSE(GameManager::SaveData().isPackB);

    logger->OnAttributionChangedCallback({"Some Network"});
    EXPECT_TRUE(GameManager::WillSetPackB) << "before loading ends the switch waits";
    EXPECT_FALSE(GameManager::SaveData().isPackB);
    // The end of loading applies the waiting switch: WillSetPackB was already true, and now the
    // saved isPackB follows.
    game->OnLoadingEnd();
    EXPECT_TRUE(GameManager::SaveData().isPackB);
    EXPECT_TRUE(GameManager::SaveData().isPackBThisTime);

    // Pack B is already on, so this second network must not add another "packb" line to the file.
    logger->OnAttributionChangedCallback({"Another Network"});
    EXPECT_EQ(packBEvents(), 1) << "pack B is reported once";
}

TEST_F(AdjustEventLoggerTest, TheSdkReportOfTheAttributionNetworkSettingReachesTheLogger) {
    // Here the network name comes from the setting and travels through the SDK, where the test
    // above calls the callback directly. The two frames let the report arrive.
    engine::Settings::SetForTests({{"attribution_network", "Test Network"}});
    StartLogger();
    Frames(2);
    EXPECT_TRUE(GameManager::WillSetPackB);
}

TEST_F(AdjustEventLoggerTest, DeepLinksAreReportedWithTheSameLinkTwiceAndEmptyOnesAreIgnored) {
    StartLogger();
    deepLink = std::make_unique<Out_Module::DeepLink>(loop);
    // An empty launch link is the normal start without a link. Neither it nor an empty link
    // received later may write an event or set the switch.
    deepLink->Start("");
    Frames(2);
    deepLink->ReceiveURI("");
    EXPECT_TRUE(FileEvents().empty());
    EXPECT_FALSE(GameManager::WillSetPackB);

    // With loading over, the link's switch no longer waits, so one ReceiveURI call writes
    // "deeplink" and then "packb".
    game->OnLoadingEnd();
    deepLink->ReceiveURI("vexoria://open?from=ad");
    const auto events = FileEvents();
    // The checks count from the end of the list, so earlier events do not matter. Fewer than two
    // events would make size() - 2 wrap around.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.back().first, "packb") << "after loading the switch is at once";
    const auto& link = events[events.size() - 2];
    EXPECT_EQ(link.first, "deeplink");
    // Two head pairs come first, so the link sits at index 2 and its copy, order_id, at index 3.
    ASSERT_EQ(link.second.size(), 4u);
    EXPECT_EQ(link.second[2], (std::pair<std::string, std::string>{"link", "vexoria://open?from=ad"}));
    EXPECT_EQ(link.second[3], (std::pair<std::string, std::string>{"order_id", "vexoria://open?from=ad"}));
}

TEST_F(AdjustEventLoggerTest, LaunchLinkArrivesOnTheFirstFrameAndWaitsForTheEndOfLoading) {
    StartLogger();
    deepLink = std::make_unique<Out_Module::DeepLink>(loop);
    deepLink->Start("vexoria://launch");
    // Start alone sends nothing; the link is handled once frames run.
    EXPECT_TRUE(FileEvents().empty());
    Frames(2);
    // The exact comparison also proves that no "packb" was written: loading has not ended, so only
    // WillSetPackB is set.
    EXPECT_EQ(FileTokens(), std::vector<std::string>{"deeplink"});
    EXPECT_TRUE(GameManager::WillSetPackB);
}

namespace {

// An install-click service on 127.0.0.1 with a fixed answer.
class InstallCheckServer {
public:
    InstallCheckServer(int status, std::string body) {
        // Runs on the server's threads while the test thread reads the results, hence the mutex
        // around target_ and the atomic hits_. Status and body are captured by value because the
        // constructor's parameters are gone when a request arrives.
        server_.Get("/check", [this, status, body](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                target_ = req.target;
            }
            ++hits_;
            res.status = status;
            res.set_content(body, "text/plain");
        });
        // One request per connection, so an idle kept-alive connection does not hold up the
        // shutdown in the destructor.
        server_.set_keep_alive_max_count(1);
        // Takes any free port. Binding before the thread starts means Url() is valid as soon as
        // the constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The constructor then waits until the server runs, since a stop() that came too early
        // could be lost and leave the destructor waiting in join().
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~InstallCheckServer() {
        // Stopping makes listen_after_bind return so that the join can finish. Destroying a thread
        // that is still joinable would end the program.
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/check"; }
    int Hits() const { return hits_; }
    std::string Target() {
        std::lock_guard<std::mutex> lock(mutex_);
        return target_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::string target_;
    std::atomic<int> hits_{0};
    int port_ = 0;
};

}  // namespace

TEST_F(AdjustEventLoggerTest, InstallClickCheckAsksOnceTheAdvertisingIdIsKnownAndOnlyAnExactOneIsPaid) {
    struct Case {
        int status;
        std::string body;
        bool packB;
    };
    // Only status 200 with the exact body "1" switches pack B on. The trailing newline in "1\n" is
    // not trimmed, and a 500 fails although its body is right.
    for (const Case& c : {Case{200, "1", true}, Case{200, "0", false}, Case{200, "1\n", false}, Case{500, "1", false}}) {
        SCOPED_TRACE(c.body + " " + std::to_string(c.status));
        // Renews the fixture for each case: the first one ends with WillSetPackB true, while the
        // second expects it false. The test framework makes the first SetUp and the last TearDown
        // call itself.
        TearDown();
        SetUp();
        InstallCheckServer server(c.status, c.body);
        StartLogger({"apptoken0001", {}, server.Url()});
        // Without an advertising id the check stays pending across frames and sends nothing.
        Frames(5);
        EXPECT_TRUE(logger->InstallCheckRunning());
        EXPECT_EQ(server.Hits(), 0) << "no request before the advertising id";
        AdjustEventLogger::ifa = "38400000-8cf0-11bd-b23e-10b96e40000d";
        // The request uses a real socket, so each turn advances one frame and sleeps a millisecond
        // for the server. The limit of 10 real seconds turns a check that never ends into a
        // failure, not a hang.
        const auto start = std::chrono::steady_clock::now();
        while (logger->InstallCheckRunning() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(logger->InstallCheckRunning()) << "one answer ends the check; it is not retried";
        EXPECT_EQ(server.Hits(), 1);
        EXPECT_EQ(server.Target(), "/check?ifa=38400000-8cf0-11bd-b23e-10b96e40000d&app_name=A057_Vexoria");
        EXPECT_EQ(GameManager::WillSetPackB, c.packB);
    }
}

TEST_F(AdjustEventLoggerTest, InstallClickCheckTakesARedirectAsTheAnswerAndNeverFollowsIt) {
    onlinetest::FakeService elsewhere;
    // The redirect's target would answer "paid", so following it would show up twice: as a hit on
    // this service and as WillSetPackB turning true.
    elsewhere.Set("/check", {200, std::string(AdjustEventLogger::InstallCheckPaidBody)});
    onlinetest::FakeService service;
    service.Set("/check", {302, "", 0, elsewhere.Base() + "/check"});
    StartLogger({"apptoken0001", {}, service.Base() + "/check"});
    Frames(5);
    // Makes sure that the check is pending, so its end below comes from the redirect and not from
    // a check that never started.
    ASSERT_TRUE(logger->InstallCheckRunning());
    AdjustEventLogger::ifa = "38400000-8cf0-11bd-b23e-10b96e40000d";
    const auto start = std::chrono::steady_clock::now();
    while (logger->InstallCheckRunning() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(service.HitsOf("/check"), 1);
    EXPECT_EQ(elsewhere.HitsOf("/check"), 0) << "the advertising id goes nowhere else";
    EXPECT_FALSE(GameManager::WillSetPackB);
}

TEST_F(AdjustEventLoggerTest, TheInstallClickCheckIsAskedOnlyOverHttpsOrOnThisMachine) {
    struct Case {
        const char* url;
        bool used;
    };
    // Plain http to a remote machine is dropped, whether it is given by number or by name. The
    // same host over https is kept, and so is plain http to the loopback address.
    for (const Case c : {Case{"http://203.0.113.5/check", false}, Case{"http://check.vexoria.example/c", false},
                         Case{"https://check.vexoria.example/c", true}, Case{"http://127.0.0.1:9/check", true}}) {
        // Only the config is built; no logger starts, so no request goes out. A refused address
        // shows as an empty installCheckUrl.
        engine::Settings::SetForTests({{"install_check_url", c.url}});
        EXPECT_EQ(!AdjustEventLogger::Config::FromSettings().installCheckUrl.empty(), c.used) << c.url;
    }
}

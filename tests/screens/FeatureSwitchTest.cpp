/*
 * Runs the loading screen's feature-switch request against small HTTP servers inside the test
 * process and checks which replies turn pack B on, and when. A test starts a server, points the
 * settings at its address, launches the game and then steps frames. Loading counts the game time
 * handed to Frame, while the request takes real time, so one helper races through frames and the
 * other sleeps between them. A reply that beats the end of loading waits in WillSetPackB until
 * then; a later one changes only the saved isPackB, which the next launch reads.
 */
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "engine/HttpClient.h"
#include "online/FakeService.h"
#include "screens/HomeScreensFixture.h"

namespace hometest {
namespace {

using Out_Module::GameManager;
using Out_Module::Pop_LoadingPanel;

// A feature-switch service on 127.0.0.1 that answers with a set status and body after a set delay.
class SwitchServer {
public:
    // The handler runs on the server's threads after this constructor has returned, so it copies
    // the reply's values but keeps a pointer to this object. The constructor returns only once the
    // server is running, so a test may launch straight away.
    SwitchServer(int status, std::string body, int delayMs) {
        server_.Get("/event/switch", [this, status, body, delayMs](const httplib::Request& req, httplib::Response& res) {
            {
                // The lock ends before the delay below, so Target() never waits for a slow reply.
                std::lock_guard<std::mutex> lock(mutex_);
                target_ = req.target;
            }
            // Counted before the delay, so a request the client gives up on is still a hit.
            ++hits_;
            if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            res.status = status;
            res.set_content(body, "application/json");
        });
        // One request per connection, so stopping the server does not wait for an idle keep-alive.
        server_.set_keep_alive_max_count(1);
        // Binding before the thread starts means the port is already known when Base() is called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~SwitchServer() {
        // Stopping makes listen_after_bind return; without it the join would wait forever.
        server_.stop();
        thread_.join();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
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

class FeatureSwitchTest : public HomeScreensTest {
protected:
    void UseEndpoint(const std::string& base) {
        engine::Settings::SetForTests({{"package_id", "com.vexoria.bingo"}, {"feature_switch_url", base}});
    }
    bool SwitchRunning() { return game->Runner().IsRunning(Pop_LoadingPanel::FeatureSwitchTaskName); }
    // Runs frames as fast as they come until loading ends; returns the game time it took.
    double RunUntilLoaded() {
        // The limit is in game time: loading that never ends gives a result of about 10 instead of
        // a hang.
        double t = 0;
        while (!GameManager::isLoadingEnd && t < 10.0) {
            Frame(1.0 / 60.0);
            t += 1.0 / 60.0;
        }
        return t;
    }
    // Runs frames in real time until the feature-switch request has finished.
    void RunUntilSwitchDone(double maxSeconds = 10.0) {
        Frame(1.0 / 60.0);  // the loading task asks on its first frame
        const auto start = std::chrono::steady_clock::now();
        // Each pass adds a 60th of a second of game time but may take little more than 2 ms, so
        // loading can end here too if the reply is slow.
        while (SwitchRunning() &&
               std::chrono::steady_clock::now() - start < std::chrono::duration<double>(maxSeconds)) {
            Frame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_FALSE(SwitchRunning());
    }
};

struct ReplyCase {
    const char* name;
    int status;
    const char* body;
    int delayMs;
    bool switchesOn;
};

class FeatureSwitchReplyTest : public FeatureSwitchTest, public ::testing::WithParamInterface<ReplyCase> {};

// Each reply arrives after loading has ended (the bar never waits for it) and only the exact body counts.
// With no other service to wait for, loading takes one second.
TEST_P(FeatureSwitchReplyTest, OnlyTheExactBodySwitchesPackBOnForTheNextLaunch) {
    const auto& c = GetParam();
    // The one-second limit lets the 600 ms replies through and cuts off the 1500 ms one. These
    // values are static, so the test puts them back at its end for the tests that follow.
    Pop_LoadingPanel::featureSwitchConnectTimeout = 1.0;
    Pop_LoadingPanel::featureSwitchTotalTimeout = 1.0;
    SwitchServer server(c.status, c.body, c.delayMs);
    UseEndpoint(server.Base());
    Launch();
    const double loaded = RunUntilLoaded();
    // The tolerance is three frames of a 60th of a second.
    EXPECT_NEAR(loaded, 1.0, 0.05);
    EXPECT_FALSE(Data().isPackBThisTime);
    RunUntilSwitchDone();
    EXPECT_EQ(server.Hits(), 1);
    EXPECT_EQ(Data().isPackB, c.switchesOn);
    EXPECT_FALSE(Data().isPackBThisTime);  // the pack of a launch is fixed when loading ends
    // Loading was over when the reply came, so nothing is left waiting to be applied.
    EXPECT_FALSE(GameManager::WillSetPackB);
    Pop_LoadingPanel::featureSwitchConnectTimeout = 10.0;
    Pop_LoadingPanel::featureSwitchTotalTimeout = 15.0;
}

// Unhurried frames finish loading well within 600 ms of real time, so these replies come late. The
// no_space body lacks just the space after the colon, and that is enough to refuse it.
INSTANTIATE_TEST_SUITE_P(Replies, FeatureSwitchReplyTest,
                         ::testing::Values(ReplyCase{"exact", 200, R"({"store_review": true})", 600, true},
                                           ReplyCase{"no_space", 200, R"({"store_review":true})", 600, false},
                                           ReplyCase{"false", 200, R"({"store_review": false})", 600, false},
                                           ReplyCase{"trailing_newline", 200, "{\"store_review\": true}\n", 600, false},
                                           ReplyCase{"server_error", 500, R"({"store_review": true})", 600, false},
                                           ReplyCase{"timeout", 200, R"({"store_review": true})", 1500, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeatureSwitchTest, SendsTheThreeQueryKeysInOrderAndAnEarlyReplyAppliesWhenLoadingEnds) {
    SwitchServer server(200, R"({"store_review": true})", 0);
    UseEndpoint(server.Base());
    Launch();
    RunUntilSwitchDone();
    // Holds only if the reply comes within the roughly 60 frames that loading lasts.
    EXPECT_FALSE(GameManager::isLoadingEnd);
    EXPECT_TRUE(GameManager::WillSetPackB);
    EXPECT_FALSE(Data().isPackB);
    EXPECT_EQ(server.Target(), "/event/switch?package=com.vexoria.bingo&version=" +
                                   engine::HttpClient::UrlEncode(engine::build::kVersion) + "&os=android");
    RunUntilLoaded();
    EXPECT_TRUE(Data().isPackB);
    EXPECT_TRUE(Data().isPackBThisTime);
}

TEST_F(FeatureSwitchTest, ARefusedConnectionChangesNothing) {
    // Nothing listens on this port once its server has gone.
    std::string base;
    {
        SwitchServer gone(200, "", 0);
        base = gone.Base();
    }
    UseEndpoint(base);
    Launch();
    RunUntilSwitchDone();
    // Frames spent waiting for the refusal already used part of the second: after 12 of them, 0.8
    // is left. Hence the wide tolerance.
    EXPECT_NEAR(RunUntilLoaded(), 1.0, 0.5) << "nothing else to wait for";
    EXPECT_FALSE(Data().isPackB);
    EXPECT_FALSE(GameManager::WillSetPackB);
}

TEST_F(FeatureSwitchTest, APackBPlayerAsksNothing) {
    SwitchServer server(200, R"({"store_review": true})", 0);
    UseEndpoint(server.Base());
    // The record must be stored before the launch that reads it.
    StoreRecord([](Out_Module::SaveData& d) { d.isPackB = true; });
    Launch();
    Frame(1.0 / 60.0);
    EXPECT_FALSE(SwitchRunning());
    RunUntilLoaded();
    // Gives a stray request real time to reach the server before the hits are read.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(server.Hits(), 0);
    EXPECT_TRUE(Data().isPackBThisTime);
}

TEST_F(FeatureSwitchTest, ARedirectIsTheAnswerAndIsNeverFollowed) {
    onlinetest::FakeService elsewhere;
    // The target would answer with the body that switches pack B on, so following the redirect
    // would show both in its hits and in isPackB.
    elsewhere.Set(Pop_LoadingPanel::FeatureSwitchPath, {200, Pop_LoadingPanel::FeatureSwitchOnBody});
    onlinetest::FakeService service;
    service.Set(Pop_LoadingPanel::FeatureSwitchPath,
                {302, "", 0, elsewhere.Base() + Pop_LoadingPanel::FeatureSwitchPath});
    UseEndpoint(service.Base());
    Launch();
    RunUntilSwitchDone();
    RunUntilLoaded();
    EXPECT_EQ(service.HitsOf(Pop_LoadingPanel::FeatureSwitchPath), 1);
    EXPECT_EQ(elsewhere.HitsOf(Pop_LoadingPanel::FeatureSwitchPath), 0);
    EXPECT_FALSE(Data().isPackB);
}

TEST_F(FeatureSwitchTest, OnlyHttpsOrThisMachineIsAsked) {
    struct Case {
        const char* base;
        bool used;
    };
    // Only the address is built and nothing is launched, so none of these hosts is contacted.
    // Plain http passes for the loopback names alone.
    for (const Case c : {Case{"http://192.0.2.7", false}, Case{"http://switch.vexoria.example", false},
                         Case{"https://switch.vexoria.example", true}, Case{"http://127.0.0.1:9", true},
                         Case{"http://localhost:9", true}}) {
        UseEndpoint(c.base);
        EXPECT_EQ(!Pop_LoadingPanel::FeatureSwitchUrl().empty(), c.used) << c.base;
    }
}

// With no address set, the request task is not started at all, rather than started and failed.
TEST_F(FeatureSwitchTest, NoEndpointMeansNoRequest) {
    Launch();
    Frame(1.0 / 60.0);
    EXPECT_FALSE(SwitchRunning());
    EXPECT_EQ(Pop_LoadingPanel::FeatureSwitchUrl(), "");
}

}  // namespace
}  // namespace hometest

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Clock.h"

#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/attribution/DesktopAttributionSdk.h"

using namespace engine;

namespace {

// The log and the event file are searched for this text, so it must not occur in any event or
// parameter used here.
constexpr const char* kAppToken = "q7w8e9r0t1y2";

class DesktopAttributionSdkTest : public ::testing::Test {
protected:
    // Empty settings keep one test's network from reaching the next, and the capture has to run
    // before the SDK logs anything.
    void SetUp() override {
        Settings::SetForTests({});
        Log::StartCapture();
    }
    void TearDown() override {
        Log::StopCapture();
        Settings::SetForTests({});
    }

    // Tracking is refused unless both calls were made, in this order. Tests of the refusal or of
    // the callbacks build their own instance instead.
    void ConfigureAndStart() {
        sdk.Configure(kAppToken, AttributionEnvironment::Production);
        sdk.Start();
    }

    // The loop is declared first because the SDK is constructed with a reference to it; members
    // are destroyed in reverse order, so the loop also outlives the SDK.
    FrameLoop loop;
    DesktopAttributionSdk sdk{loop};
};

}  // namespace

TEST_F(DesktopAttributionSdkTest, TrackedEventsAreKeptInOrderWithTheirParametersUpToTheCapacity) {
    ConfigureAndStart();
    const CallbackParameters first{{"install_version", "1.2"}, {"ab_version", "B"}, {"id", "3"}};
    EXPECT_TRUE(sdk.TrackEvent("abc123", first));
    EXPECT_TRUE(sdk.TrackEvent("def456", {}));
    ASSERT_EQ(sdk.Events().size(), 2u);
    EXPECT_EQ(sdk.Events()[0].token, "abc123");
    EXPECT_EQ(sdk.Events()[0].parameters, first);
    EXPECT_EQ(sdk.Events()[1].token, "def456");
    EXPECT_TRUE(Log::CapturedContains("abc123"));
    EXPECT_TRUE(Log::CapturedContains("ab_version=B"));

    // Two events are already held, so the limit is met exactly and the next event pushes out
    // abc123.
    sdk.SetCapacity(2);
    sdk.TrackEvent("ghi789", {});
    ASSERT_EQ(sdk.Events().size(), 2u);
    EXPECT_EQ(sdk.Events().front().token, "def456") << "the oldest event is dropped";
    EXPECT_EQ(sdk.Events().back().token, "ghi789");
}

TEST_F(DesktopAttributionSdkTest, AttributionIsReportedOnceOnALaterFrameAfterStart) {
    struct Case {
        std::string setting;
        std::string network;
    };
    // An empty setting stands for no network and is reported as Organic; other text is passed on
    // as the network's name.
    const Case cases[] = {{"", "Organic"}, {"Unity Ads", "Unity Ads"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.network);
        Settings::SetForTests({{"attribution_network", c.setting}});
        // A new instance for each case, since an attribution is reported once in an instance's
        // life.
        DesktopAttributionSdk fresh(loop);
        std::vector<std::string> reported;
        fresh.SetAttributionChangedCallback([&](const Attribution& a) { reported.push_back(a.network); });
        // A frame passes with the callback in place but no Start, so an early report would show up
        // here.
        loop.Advance(0.1);
        EXPECT_TRUE(reported.empty()) << "nothing before Start";
        fresh.Configure(kAppToken, AttributionEnvironment::Production);
        fresh.Start();
        EXPECT_TRUE(reported.empty()) << "nothing from inside Start";
        // Three frames leave room for the report without fixing the exact frame it comes on.
        loop.AdvanceFrames(3, 0.1);
        // A second Start must not report again; the comparison below demands exactly one entry.
        fresh.Start();
        loop.AdvanceFrames(3, 0.1);
        EXPECT_EQ(reported, std::vector<std::string>{c.network});
        EXPECT_EQ(fresh.CurrentAttribution().network, c.network);
    }
}

TEST_F(DesktopAttributionSdkTest, AdvertisingIdIsEmptyWithTrackingOffOnALaterFrame) {
    int answers = 0;
    // Each field starts with the opposite of the expected answer, so the checks pass only if the
    // callback really filled them in.
    AdvertisingId got{"not-set", true, "not-set"};
    sdk.RequestAdvertisingId([&](const AdvertisingId& id) {
        ++answers;
        got = id;
    });
    // The callback must not run from inside the request; a caller may rely on the call returning
    // first.
    EXPECT_EQ(answers, 0);
    loop.AdvanceFrames(3, 0.1);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(got.id.empty());
    EXPECT_FALSE(got.trackingEnabled);
    EXPECT_TRUE(got.error.empty());
}

TEST_F(DesktopAttributionSdkTest, TrackingIsRefusedWithALoggedErrorUntilConfiguredAndStarted) {
    struct Case {
        const char* name;
        std::string token;
        bool start;
    };
    const Case cases[] = {
        {"neither configured nor started", "", false},
        {"configured, not started", kAppToken, false},
        {"configured with an empty token", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarting the capture drops the lines of the case before, whose refusal would otherwise
        // satisfy the check below.
        Log::StopCapture();
        Log::StartCapture();
        DesktopAttributionSdk fresh(loop);
        // Configure is skipped altogether in the first case, whereas the last one calls it with an
        // empty token, which must count as not configured even after Start.
        if (!c.token.empty()) fresh.Configure(c.token, AttributionEnvironment::Sandbox);
        else if (c.start) fresh.Configure("", AttributionEnvironment::Sandbox);
        if (c.start) fresh.Start();
        EXPECT_FALSE(fresh.TrackEvent("abc123", {{"id", "1"}}));
        EXPECT_TRUE(fresh.Events().empty());
        EXPECT_TRUE(Log::CapturedContains("refused"));
    }
}

TEST_F(DesktopAttributionSdkTest, AppTokenNeverReachesTheLog) {
    ConfigureAndStart();
    sdk.TrackEvent("abc123", {{"link", "vexoria://open"}});
    sdk.RequestAdvertisingId([](const AdvertisingId&) {});
    loop.AdvanceFrames(3, 0.1);
    // Configuring again after Start covers another place where the token could be logged.
    sdk.Configure(kAppToken, AttributionEnvironment::Sandbox);
    // Without any captured lines the next check would pass for no reason.
    ASSERT_FALSE(Log::Captured().empty());
    EXPECT_FALSE(Log::CapturedContains(kAppToken));
}

TEST_F(DesktopAttributionSdkTest, ALinksQueryAndFragmentNeverReachTheLog) {
    ConfigureAndStart();
    // One value has a query, one has only a fragment, and the last contains a question mark but no
    // scheme. The first two are cut in the log at the mark; the last stays whole.
    sdk.TrackEvent("abc123", {{"link", "vexoria://invite/7?code=K9Q2&mail=ann%40example.org"},
                              {"order_id", "https://vexoria.example/p#ann@example.org"},
                              {"version", "1.2?"}});
    EXPECT_FALSE(Log::CapturedContains("K9Q2"));
    EXPECT_FALSE(Log::CapturedContains("example.org"));
    EXPECT_TRUE(Log::CapturedContains("vexoria://invite/7?")) << "the link itself is still named";
    EXPECT_TRUE(Log::CapturedContains("version=1.2?")) << "a value that is no link is logged as it is";
    // The event itself keeps the whole link for the analytics file.
    EXPECT_EQ(sdk.Events().back().parameters[0].second, "vexoria://invite/7?code=K9Q2&mail=ann%40example.org");
}

TEST_F(DesktopAttributionSdkTest, BothEventFilesStayBoundedWhenOneEventIsLargerThanTheLimit) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("vx_attr_big_" + std::to_string(::getpid()));
    // A run that was cut short may have left a folder under the same process id.
    fs::remove_all(dir);
    const fs::path file = dir / "events.jsonl";
    sdk.SetEventFile(file);
    ConfigureAndStart();
    constexpr std::uintmax_t kLimit = 400;
    sdk.SetMaxEventFileBytes(kLimit);
    // At 3000 bytes the value alone exceeds the limit of 400, so rotating cannot make the event
    // fit; its parameters have to go.
    const std::string huge(3000, 'x');
    // Alternating large and small events makes the file rotate several times, with both kinds of
    // line present.
    for (const char* token : {"a1", "b2", "c3"}) {
        sdk.TrackEvent(token, {{"link", huge}});
        sdk.TrackEvent("small", {{"n", "1"}});
    }
    for (const fs::path& p : {file, DesktopAttributionSdk::RotatedFile(file)}) {
        ASSERT_TRUE(fs::exists(p)) << p;
        EXPECT_LE(fs::file_size(p), kLimit) << p;
        std::ifstream in(p);
        // With exceptions turned off a broken line parses to a discarded value, so a line cut to
        // fit the limit is caught.
        for (std::string line; std::getline(in, line);)
            EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << "whole JSON lines: " << line;
    }
    // The oversized event is still counted, by its token, without the parameters that did not fit.
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"c3\""), std::string::npos) << text;
    fs::remove_all(dir);
}

TEST_F(DesktopAttributionSdkTest, EventFileGetsOneJsonLinePerEventWithoutTheAppTokenAndRotatesWhenFull) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("vx_attr_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // Neither folder exists yet; writing the first event has to create them.
    const fs::path file = dir / "data" / "events.jsonl";
    // A clock moved by hand gives the lines exact times: 12:00:00, then 12:00:01 after one second.
    auto clock = std::make_shared<ManualClock>(DateTime::FromCivil(2024, 5, 10, 12, 0, 0));
    Clock::Install(clock);
    sdk.SetEventFile(file);
    ConfigureAndStart();
    // The quote and the line break inside the value must be escaped, or the event would spread
    // over two lines.
    sdk.TrackEvent("abc123", {{"install_version", "1.2"}, {"link", "vx://a\"b\nc"}});
    clock->Advance(1.0);
    sdk.TrackEvent("def456", {});

    const auto lines = [](const fs::path& p) {
        std::vector<nlohmann::json> out;
        std::ifstream in(p);
        // Parsing throws on a malformed line, which fails the test.
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    };
    auto written = lines(file);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0], nlohmann::json::parse(R"({"time":"2024-05-10 12:00:00","token":"abc123",
        "params":[["install_version","1.2"],["link","vx://a\"b\nc"]]})"));
    EXPECT_EQ(written[1]["time"], "2024-05-10 12:00:01");
    // An event without parameters still carries the field, as an empty array.
    EXPECT_EQ(written[1]["params"], nlohmann::json::array());
    std::ifstream raw(file);
    const std::string text((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find(kAppToken), std::string::npos);

    // Past the limit the file moves aside and a new one starts; an older rotated file is replaced.
    const std::uintmax_t limit = fs::file_size(file) + 10;
    // The limit is ten bytes above the size of the two lines, too little for a third, so the next
    // event moves those two aside and starts a file of its own.
    sdk.SetMaxEventFileBytes(limit);
    sdk.TrackEvent("ghi789", {});
    EXPECT_EQ(lines(file).size(), 1u);
    EXPECT_EQ(lines(DesktopAttributionSdk::RotatedFile(file)).size(), 2u);
    sdk.TrackEvent("jkl012", {});
    sdk.TrackEvent("mno345", {});
    EXPECT_LE(fs::file_size(file), limit);
    // The first rotated file ended in def456. Finding jkl012 last shows that a second rotation
    // replaced it instead of adding to it.
    EXPECT_EQ(lines(DesktopAttributionSdk::RotatedFile(file)).back()["token"], "jkl012");
    EXPECT_EQ(DesktopAttributionSdk::RotatedFile(file).filename(), "events.1.jsonl");

    // The manual clock is installed for the whole process, so it is taken out again before other
    // tests run.
    Clock::Install(nullptr);
    fs::remove_all(dir);
}

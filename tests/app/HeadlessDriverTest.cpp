/*
 * Feeds small command scripts to the headless driver and checks its return value, its printed
 * output, its error text and what the demo host counted. The fixture starts the host on the stage
 * before a test; Run then wraps a script in a stream and passes it to a driver that shares the
 * stage, host, target and both string streams. Those live for the whole test, so printed text,
 * saves and clicks add up over several Run calls unless the test clears them.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/DemoHost.h"
#include "app/HeadlessDriver.h"
#include "app/Stage.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/ui/Text.h"

namespace {

const engine::DateTime kStart = engine::DateTime::FromCivil(2026, 3, 1, 12, 0, 0);

// The demo game on a 540 x 960 stage, driven in-process.
struct DriverFixture : ::testing::Test {
    app::Stage stage{540, 960};
    engine::SoftwareTarget target{540, 960};
    app::DemoHost host;
    std::ostringstream out, err;

    void SetUp() override {
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs against a
        // host that did not start.
        ASSERT_TRUE(target.Renderer().SetLanguage("en"));
        std::string error;
        app::HostContext context;
        context.metrics = stage.Metrics();
        context.headless = true;
        ASSERT_TRUE(host.Start(stage.Root(), context, error)) << error;
    }
    // Without keep, a call builds a fresh driver from kStart. Pass keep when a second script must
    // carry on with the same driver.
    int Run(const std::string& script, app::HeadlessDriver* keep = nullptr) {
        std::istringstream in(script);
        if (keep) return keep->Run(in);
        app::HeadlessDriver driver(stage, host, target, kStart, out, err);
        return driver.Run(in);
    }
};

}  // namespace

TEST_F(DriverFixture, ClicksTapsAndQueriesPrintOneJsonValueALine) {
    EXPECT_EQ(Run("click DemoPanel/Button\n"
                  "tap 540 660\n"
                  "tap 5 5\n"  // the background takes the touch; no button there
                  "text DemoPanel/Counter\n"
                  "shown DemoPanel\n"
                  "panels\n"
                  "record\n"),
              0)
        << err.str();
    // The four queries print one line each, while click and tap print nothing.
    EXPECT_EQ(out.str(), "\"Clicks: 2\"\ntrue\n[\"DemoPanel\"]\nnull\n");
    EXPECT_EQ(host.Clicks(), 2);
}

TEST_F(DriverFixture, TextIsPrintedAsAJsonString) {
    stage.Root().Find("DemoPanel/Counter")->Get<engine::ui::Text>()->SetText("say \"hi\"\nthere");
    EXPECT_EQ(Run("text DemoPanel/Counter\n"), 0);
    EXPECT_EQ(out.str(), "\"say \\\"hi\\\"\\nthere\"\n");
}

TEST_F(DriverFixture, TheLocalClockMovesWithTheFramesAndTheClockCommand) {
    app::HeadlessDriver driver(stage, host, target, kStart, out, err);
    EXPECT_EQ(engine::Clock::Current().Now(), kStart);
    const double before = engine::FrameLoop::Main().Clock().Time();
    ASSERT_EQ(Run("frames 60\nframes 2 0.5\n", &driver), 0) << err.str();
    // 60 plain frames make one second and two frames of 0.5 s make another.
    EXPECT_EQ(engine::DateTime::SecondsBetween(kStart, engine::Clock::Current().Now()), 2);
    std::istringstream more("wait 1.5\nclock +3600\n");
    ASSERT_EQ(driver.Run(more), 0) << err.str();
    // The frame clock gains 2 + 1.5 s and ignores the 3600 s of the clock command; the tolerance
    // lets wait end one frame off.
    EXPECT_NEAR(engine::FrameLoop::Main().Clock().Time() - before, 3.5, 1.0 / 60.0 + 1e-9);
    // 2 + 1.5 + 3600 is 3603.5 s, compared here in whole seconds.
    EXPECT_EQ(engine::DateTime::SecondsBetween(kStart, engine::Clock::Current().Now()), 3603);
}

TEST_F(DriverFixture, LifecycleCommandsReachTheHostSoItSaves) {
    ASSERT_EQ(Run("focus gained\npause off\n"), 0);
    EXPECT_EQ(host.Saves(), 1) << "only the end of the script saves";
    ASSERT_EQ(Run("focus lost\npause on\n"), 0);
    // One save from before, then one each for the lost focus, the pause and the end of the script.
    EXPECT_EQ(host.Saves(), 4);
    // quit saves once and ends the script there.
    ASSERT_EQ(Run("quit\nclick DemoPanel/Button\n"), 0);
    EXPECT_EQ(host.Saves(), 5);
    EXPECT_EQ(host.Clicks(), 0);
}

TEST_F(DriverFixture, AFailingLineStopsTheScriptAndNamesTheLine) {
    struct Case {
        const char* script;
        const char* expect;  // in the error text
    };
    // The first case shows that blank lines and # lines count towards the line number.
    for (const Case c : {Case{"frames 1\n\n# note\nexplode\n", "line 4: explode"},
                         Case{"click DemoPanel/NoSuchButton\n", "line 1: click DemoPanel/NoSuchButton"},
                         Case{"click Nowhere/Button\n", "no panel \"Nowhere\""},
                         Case{"click DemoPanel/Counter\n", "line 1"},
                         Case{"text DemoPanel/Button\n", "has no text"},
                         Case{"shown NotAPanel\n", "not a panel type"},
                         Case{"screenshot /nonexistent-dir/x.png\n", "cannot write"}}) {
        // Text left from the previous case could satisfy the search below.
        out.str("");
        err.str("");
        EXPECT_EQ(Run(std::string(c.script) + "click DemoPanel/Button\n"), 1) << c.script;
        EXPECT_NE(err.str().find(c.expect), std::string::npos) << c.script << " gave: " << err.str();
    }
    EXPECT_EQ(host.Clicks(), 0) << "lines after a failure do not run";

    stage.Root().Find("DemoPanel")->SetActive(false);
    err.str("");
    EXPECT_EQ(Run("click DemoPanel/Button\n"), 1);
    EXPECT_NE(err.str().find("hidden"), std::string::npos) << err.str();
}

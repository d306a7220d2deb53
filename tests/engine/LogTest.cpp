/*
 * Checks that messages are captured even while log output is off, and that stopping the capture
 * also empties it.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"

TEST(Log, CaptureSeesMessagesEvenWhileOutputIsOff) {
    engine::Log::SetEnabled(false);
    engine::Log::StartCapture();
    engine::Log::Error("no config panel {}", 42);
    EXPECT_TRUE(engine::Log::CapturedContains("no config panel 42"));
    engine::Log::StopCapture();
    engine::Log::Info("after capture");
    EXPECT_TRUE(engine::Log::Captured().empty());
}

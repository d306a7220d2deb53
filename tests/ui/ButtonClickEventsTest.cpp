/*
 * Presses a Button in code and counts handler runs and click sounds, to show that
 * ButtonClickEvents adds the two separately to the button.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "ui/ButtonClickEvents.h"

using Out_Module::ButtonClickEvents;

namespace {

class ButtonClickEventsTest : public ::testing::Test {
protected:
    void SetUp() override { ButtonClickEvents::SetClickSound([this] { ++sounds; }); }
    // The sound callback captures this fixture, so it's cleared before the fixture is destroyed.
    void TearDown() override { ButtonClickEvents::SetClickSound(nullptr); }
    engine::ui::Button button;
    int sounds = 0;
    int presses = 0;
};

TEST_F(ButtonClickEventsTest, EveryPressRunsTheHandlerAndPlaysTheSound) {
    ButtonClickEvents::AddClickEvent(button, [this] { ++presses; });
    button.Click();
    button.Click();
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(sounds, 2);
}

TEST_F(ButtonClickEventsTest, RemovingTheHandlerKeepsTheSoundAndRemovingAllDropsIt) {
    // The id returned on adding is what removal needs; it takes off this handler alone, so the
    // next press counts a sound but no press.
    const auto id = ButtonClickEvents::AddClickEvent(button, [this] { ++presses; });
    EXPECT_TRUE(ButtonClickEvents::RemoveClickEvent(button, id));
    button.Click();
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(sounds, 1);

    ButtonClickEvents::RemoveAllClickEvent(button);
    button.Click();
    EXPECT_EQ(sounds, 1);
}

}  // namespace

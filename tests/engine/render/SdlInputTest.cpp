/*
 * Feeds hand-made SDL events to the input translator and checks what comes out: clicks on a button
 * in a small view tree, application events, or calls to back handlers. Mouse positions come in
 * window points and finger positions as fractions of the window, and both must end up in canvas
 * units with y pointing up. The translator also keeps state between events, such as the finger it
 * follows and whether the application is paused, so the order of events matters in these tests.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "engine/render/SdlInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/View.h"

namespace {

using engine::AppEvent;

// Serves for both press and release, since SDL uses the same button member for the two. A device
// id of 0 marks a real mouse, as opposed to SDL_TOUCH_MOUSEID.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// x and y run from 0 to 1 across the window, as SDL reports touches, not in points or pixels.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// A canvas with one button in its upper-left quarter, seen through a 540 x 960 window whose drawable has
// twice as many pixels (high-DPI).
struct InputFixture : ::testing::Test {
    // The order of these members matters: pointer refers to root and input to pointer, so each
    // must be constructed after the one it uses.
    engine::ui::View root{"Canvas"};
    engine::ui::PointerInput pointer{root};
    engine::SdlInput input{pointer};
    int clicks = 0;

    void SetUp() override {
        root.SetPivot({0, 0});
        root.SetSize({1080, 1920});
        auto& button = root.CreateChild("Button");
        button.SetAnchor({0, 0});
        button.SetSize({540, 960});
        // With y up, the button covers x 0 to 540 and y 960 to 1920.
        button.SetAnchoredPosition({270, 1440});
        button.Add<engine::ui::Image>();
        button.Add<engine::ui::Button>().AddClick([this] { ++clicks; });
        // The metrics are in drawable pixels and the last two arguments in window points; the
        // translator needs both to scale a point to a pixel first.
        input.SetWindow(engine::CanvasMetrics::ForPixels(1080, 1920), 540, 960);
    }
};

}  // namespace

TEST_F(InputFixture, WindowPointsMapToCanvasUnitsWithYUp) {
    const auto top = input.WindowToCanvas(0, 0);
    EXPECT_FLOAT_EQ(top.x, 0);
    EXPECT_FLOAT_EQ(top.y, 1920);
    const auto corner = input.WindowToCanvas(540, 960);
    EXPECT_FLOAT_EQ(corner.x, 1080);
    EXPECT_FLOAT_EQ(corner.y, 0);
}

TEST_F(InputFixture, ALandscapeWindowMapsPastTheBars) {
    // 960 x 540 points on a 1920 x 1080 drawable: the 3:4 canvas is 810 px wide, 555 px from the left.
    input.SetWindow(engine::CanvasMetrics::ForPixels(1920, 1080), 960, 540);
    // 277.5 points are 555 pixels, the left edge of the canvas. On the right, 682.5 points are
    // 1365 pixels, which is 555 + 810.
    const auto topLeft = input.WindowToCanvas(277.5f, 0);
    EXPECT_NEAR(topLeft.x, 0, 1e-3f);
    EXPECT_NEAR(topLeft.y, 1440, 1e-3f);
    const auto bottomRight = input.WindowToCanvas(682.5f, 540);
    EXPECT_NEAR(bottomRight.x, 1080, 1e-3f);
    EXPECT_NEAR(bottomRight.y, 0, 1e-3f);
}

TEST_F(InputFixture, MouseAndTouchClickTheButtonUnderThem) {
    // Point (100, 100) is pixel (200, 200), or (200, 1720) in canvas units, which lies inside the
    // button. The later point (100, 900) becomes (200, 120), below it.
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 100));
    EXPECT_EQ(clicks, 1);
    // The lower half of the window has no button.
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 900));
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 900));
    EXPECT_EQ(clicks, 1);
    // The fraction 0.2 is point (108, 192), canvas (216, 1536), on the button. The second finger's
    // press and release come in between and must neither replace nor end this press.
    input.Handle(Finger(SDL_FINGERDOWN, 0.2f, 0.2f));
    input.Handle(Finger(SDL_FINGERDOWN, 0.8f, 0.8f, 2));  // a second finger is not followed
    input.Handle(Finger(SDL_FINGERUP, 0.8f, 0.8f, 2));
    input.Handle(Finger(SDL_FINGERUP, 0.2f, 0.2f));
    EXPECT_EQ(clicks, 2);
    // Mouse events SDL makes up from touches are not counted twice.
    SDL_Event synthetic = Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    input.Handle(synthetic);
    synthetic.type = SDL_MOUSEBUTTONUP;
    input.Handle(synthetic);
    EXPECT_EQ(clicks, 2);
}

TEST_F(InputFixture, LosingFocusCancelsAPress) {
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    EXPECT_EQ(input.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST)), AppEvent::FocusLost);
    // The release is at the point of the press and would have clicked if the press were still
    // held.
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 100));
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputFixture, WindowEventsBecomeAppEventsOnce) {
    struct Case {
        Uint8 event;
        AppEvent expect;
    };
    // All cases go through one translator in this order. SDL can report both minimized and hidden,
    // or restored and shown, for one change, so only the first of each pair may pause or resume.
    for (const Case c : {Case{SDL_WINDOWEVENT_FOCUS_GAINED, AppEvent::FocusGained},
                         Case{SDL_WINDOWEVENT_MINIMIZED, AppEvent::Paused},
                         Case{SDL_WINDOWEVENT_HIDDEN, AppEvent::None},  // already paused
                         Case{SDL_WINDOWEVENT_RESTORED, AppEvent::Resumed},
                         Case{SDL_WINDOWEVENT_SHOWN, AppEvent::None},  // already running
                         Case{SDL_WINDOWEVENT_SIZE_CHANGED, AppEvent::Resized},
                         Case{SDL_WINDOWEVENT_CLOSE, AppEvent::Quit}})
        EXPECT_EQ(input.Handle(Window(c.event)), c.expect) << static_cast<int>(c.event);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(input.Handle(quit), AppEvent::Quit);
}

TEST(BackHandlers, NewestFirstUntilOneTakesThePress) {
    // The handler list is shared by the whole process, so it is emptied before its size and order
    // are checked.
    engine::BackHandlers::Clear();
    std::vector<int> calls;
    const auto older = engine::BackHandlers::Push([&] {
        calls.push_back(1);
        return true;
    });
    // Declared ahead of the handler, which captures it by reference: the id is known only once
    // Push returns, and by the time of the key press it is set.
    std::uint64_t newer = 0;
    newer = engine::BackHandlers::Push([&] {
        calls.push_back(2);
        engine::BackHandlers::Remove(newer);  // a panel closing itself removes its handler
        return false;
    });
    SDL_Event esc{};
    esc.type = SDL_KEYDOWN;
    esc.key.keysym.sym = SDLK_ESCAPE;
    engine::ui::View root;
    engine::ui::PointerInput pointer(root);
    engine::SdlInput input(pointer);
    input.Handle(esc);
    // The newer handler runs first and returns false, so the press passes on to the older one. The
    // list must survive the newer handler removing itself in the middle of this walk, which leaves
    // a count of 1.
    EXPECT_EQ(calls, (std::vector<int>{2, 1}));
    EXPECT_EQ(engine::BackHandlers::Count(), 1u);
    engine::BackHandlers::Remove(older);
    EXPECT_FALSE(engine::BackHandlers::Press()) << "no handler left to take it";
}

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "support/ScreenLayoutCheck.h"

namespace {

using engine::ui::Canvas;
using engine::ui::Image;
using engine::ui::RectMask;
using engine::ui::Vec2;
using engine::ui::View;
using vxtest::CheckButtonsOnPlates;
using vxtest::CheckScreenLayout;

View& Box(View& parent, std::string name, Vec2 at, Vec2 size) {
    View& v = parent.CreateChild(std::move(name));
    v.SetSize(size);
    v.SetWorldPosition(at);
    return v;
}

// A masked list holds a progress bar whose fill is cut by the bar's own mask; a neighbouring piece lies across
// the fill. An empty bar (a zero-wide mask) shows nothing, so nothing overlaps; a filled one does.
TEST(ScreenLayoutCheck, AMaskThatShowsNothingHidesWhatIsUnderIt) {
    for (const float barWidth : {0.0f, 200.0f}) {
        Canvas canvas{1920};
        View& root = canvas.Root();
        View& list = Box(root, "List", {540, 960}, {400, 400});
        list.Add<RectMask>();
        View& bar = Box(list, "Bar", {540, 960}, {barWidth, 30});
        bar.Add<RectMask>();
        Box(bar, "Fill", {540, 960}, {200, 30}).Add<Image>();
        Box(root, "Other", {640, 960}, {200, 100}).Add<Image>();

        const auto problems = CheckScreenLayout({&root}, root);
        if (barWidth == 0) {
            EXPECT_TRUE(problems.empty()) << problems.front();
        } else {
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_NE(problems.front().find("Fill"), std::string::npos) << problems.front();
        }
    }
}

// A pop-up's plate (900 x 1000 about the middle) and one button placed on it: only a button wholly on the plate,
// or a close cross hung on one of its corners, passes. A button beside the plate stands on the dim; one drawn
// inside the plate's own view must stay on it.
TEST(ScreenLayoutCheck, AButtonStaysOnThePlateItBelongsTo) {
    struct Case {
        const char* what;
        Vec2 at;
        Vec2 size;
        bool childOfPlate;
        bool passes;
    };
    const Case cases[] = {
        {"on the plate", {540, 600}, {460, 150}, false, true},
        {"across the bottom edge", {540, 470}, {460, 150}, false, false},
        {"across the side edge", {985, 960}, {110, 110}, false, false},
        {"on the top-right corner", {985, 1455}, {110, 110}, false, true},
        {"under the plate, on the dim", {540, 300}, {460, 150}, false, true},
        {"the plate's own child, under it", {540, 300}, {460, 150}, true, false},
    };
    for (const Case& c : cases) {
        Canvas canvas{1920};
        View& root = canvas.Root();
        View& panel = Box(root, "Panel", {540, 960}, {1080, 1920});
        View& plate = Box(panel, "Plate", {540, 960}, {900, 1000});
        plate.Add<Image>().SetSprite("Popup", "plate");
        View& button = Box(c.childOfPlate ? plate : panel, "Button", c.at, c.size);
        button.Add<Image>().SetSprite("Popup", "btn_green");
        button.Add<engine::ui::Button>();

        const auto problems = CheckButtonsOnPlates(panel, root);
        EXPECT_EQ(problems.empty(), c.passes) << c.what << vxtest::Lines(problems);
    }
}

}  // namespace

#include <gtest/gtest.h>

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

}  // namespace

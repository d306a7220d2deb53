/*
 * Checks the parts of the UI that can be tested without drawing: layout groups, fill outlines,
 * rich text, and the slider, text input and dropdown. Layout is not done when a property changes
 * but in the next UiSystem::Update, so those tests update the tree before they read positions,
 * which are measured from the parent's pivot. The widgets act on each call at once and need no
 * update. One test also counts heap allocations, to show that a tree in which only animations run
 * is updated without any.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/ui/Animator.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiSystem.h"

#include "support/CountingAllocator.h"

using vxtest::gAllocations;

namespace engine::ui {
namespace {

View& Item(View& parent, const char* name, Vec2 size) {
    View& v = parent.CreateChild(name);
    v.SetSize(size);
    return v;
}

TEST(LayoutGroup, HorizontalRowWithPaddingSpacingAndAlignment) {
    View root("Root");
    View& row = Item(root, "Row", {500, 100});
    auto& layout = row.Add<HorizontalLayoutGroup>();
    // The first two numbers are the left and right padding: the row runs from -250 to 250, so its
    // children get -240 to 230.
    layout.SetPadding({10, 20, 5, 5});
    layout.SetSpacing(15);
    layout.SetChildAlignment(TextAnchor::MiddleCenter);
    View& a = Item(row, "A", {100, 40});
    View& b = Item(row, "B", {50, 80});
    b.SetPivot({0, 0});
    View& skipped = Item(row, "Skipped", {999, 10});
    // Its width of 999 must not count towards the row, and the position set by hand must survive
    // the layout.
    skipped.Add<LayoutElement>().SetIgnoreLayout(true);
    skipped.SetAnchoredPosition({7, 7});

    UiSystem::Update(root, 0);
    // 165 wide in a 470-wide padded space starting at -240: the row starts at -240 + 152.5.
    EXPECT_FLOAT_EQ(a.LocalPosition().x, -87.5f + 50);
    // Centred in height, so the child's middle is at 0, while the 80-high sibling with its pivot
    // at the bottom is placed at -40.
    EXPECT_FLOAT_EQ(a.LocalPosition().y, 0);
    EXPECT_FLOAT_EQ(b.LocalPosition().x, -87.5f + 115);  // its pivot is its lower-left corner
    EXPECT_FLOAT_EQ(b.LocalPosition().y, -40);
    EXPECT_EQ(skipped.AnchoredPosition(), (Vec2{7, 7}));

    // Hiding a child closes the gap; nothing is redone while nothing changes.
    const unsigned passes = layout.Passes();
    UiSystem::Update(root, 0);
    EXPECT_EQ(layout.Passes(), passes);
    a.SetActive(false);
    UiSystem::Update(root, 0);
    // Three updates but only one further pass: a pass is made when something in the group has
    // changed, not on each update.
    EXPECT_EQ(layout.Passes(), passes + 1);
    EXPECT_FLOAT_EQ(b.LocalPosition().x, -30);  // alone and centred: -240 + (470 - 50) / 2
}

TEST(LayoutGroup, VerticalColumnFitsItsContentAndFollowsResizes) {
    View root("Root");
    View& list = Item(root, "List", {300, 0});
    // With the pivot at the top middle the list grows downwards when it is fitted, and the y of
    // its children is counted from the top edge.
    list.SetPivot({0.5f, 1});
    auto& layout = list.Add<VerticalLayoutGroup>();
    layout.SetSpacing(10);
    layout.SetFitContent(true);
    layout.SetChildAlignment(TextAnchor::UpperLeft);
    View& a = Item(list, "A", {100, 50});
    View& b = Item(list, "B", {200, 30});
    UiSystem::Update(root, 0);
    // 50 + 10 + 30: the two heights and one gap replace the height of 0 the list started with.
    EXPECT_FLOAT_EQ(list.Size().y, 90);
    EXPECT_EQ(a.LocalPosition(), (Vec2{-100, -25}));
    // The list's left edge is at -150, so a child 200 wide has its centre at -50. Its y is 50 for
    // the child above, 10 for the gap and half of its own 30.
    EXPECT_EQ(b.LocalPosition(), (Vec2{-50, -75}));

    a.SetHeight(100);  // a resized child lays the column out again
    UiSystem::Update(root, 0);
    EXPECT_FLOAT_EQ(list.Size().y, 140);
    EXPECT_FLOAT_EQ(b.LocalPosition().y, -125);
    b.SetAsFirstSibling();
    UiSystem::Update(root, 0);
    // The order of the siblings is the order in the column: moved to the front, this child has
    // only half its own height above its centre.
    EXPECT_FLOAT_EQ(b.LocalPosition().y, -15);
}

TEST(UiSystem, ASteadyTreeUpdatesWithoutAllocating) {
    View root("Root");
    auto controller = std::make_shared<AnimatorController>();
    AnimationState idle;
    idle.name = "Idle";
    idle.duration = 1;
    idle.loop = true;
    idle.tracks.push_back({"Icon", TrackProperty::Rotation, {{0, {0, 0}}, {1, {360, 0}}}});
    idle.events.push_back({0.5f, "Tick"});
    controller->states.push_back(idle);
    int ticks = 0;
    for (int i = 0; i < 20; ++i) {
        View& cell = root.CreateChild("Cell");
        cell.CreateChild("Icon").Add<Image>();
        cell.Add<HorizontalLayoutGroup>();
        cell.Add<Animator>(controller).On("Tick", [&] { ++ticks; });
    }
    UiSystem::Update(root, 0.1f);  // warms the scratch lists and lays out once
    // Taken after the first update, so building the tree and the first layout do not count.
    const long long before = gAllocations.load();
    for (int frame = 0; frame < 100; ++frame) UiSystem::Update(root, 0.1f);
    // The updates add 10 s to a one-second loop, so each of the 20 animators crosses the tick ten
    // times. This shows the frames did real work while allocations were counted.
    EXPECT_EQ(ticks, 20 * 10);
#ifdef VX_COUNTS_ALLOCATIONS
    EXPECT_EQ(gAllocations.load() - before, 0);
#else
    (void)before;
    GTEST_SKIP() << "allocations are not counted under the address sanitizer";
#endif
}

TEST(ImageFill, FilledPolygonsForEachMethod) {
    View v("Fill");
    auto& image = v.Add<Image>();
    // Seven points are the most a radial fill needs: the centre, the start of the sweep, four
    // corners and its end. The fill of 0.99 below uses them all.
    Vec2 pts[7];
    EXPECT_EQ(image.FilledPolygon(pts), 4);  // not a filled image: the whole square
    image.SetType(ImageType::Filled);

    image.SetFillMethod(FillMethod::Horizontal);
    image.SetFillOrigin(1);
    image.SetFillAmount(0.25f);
    ASSERT_EQ(image.FilledPolygon(pts), 4);
    // Origin 1 fills from the right, so a quarter covers x from 0.75 to 1 of the unit square.
    EXPECT_FLOAT_EQ(pts[0].x, 0.75f);
    EXPECT_FLOAT_EQ(pts[2].x, 1.0f);

    // A quarter of a clockwise sweep from the top: the centre, the top middle, the top-right corner and the
    // right middle.
    image.SetFillMethod(FillMethod::Radial360);
    // For the radial method origin 2 is the top. The amount is still the 0.25 set above.
    image.SetFillOrigin(2);
    ASSERT_EQ(image.FilledPolygon(pts), 4);
    const Vec2 quarter[] = {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(pts[i].x, quarter[i].x, 1e-5f) << i;
        EXPECT_NEAR(pts[i].y, quarter[i].y, 1e-5f) << i;
    }
    image.SetFillClockwise(false);
    ASSERT_EQ(image.FilledPolygon(pts), 4);
    EXPECT_NEAR(pts[2].x, 0, 1e-5f);  // the other way round: the top-left corner

    image.SetFillAmount(0.99f);
    EXPECT_EQ(image.FilledPolygon(pts), 7);
    // Nothing filled gives no outline at all, rather than one without area.
    image.SetFillAmount(0);
    EXPECT_EQ(image.FilledPolygon(pts), 0);
    image.SetFillAmount(7);  // clamped
    EXPECT_FLOAT_EQ(image.FillAmount(), 1);
}

TEST(RichText, SizeColourAndBoldTagsMakeSpans) {
    // The 32 and false are the size and weight of text outside the tags. The single space between
    // the two tagged words is a span too, which makes five.
    const auto spans = Text::ParseRichText("Win <size=60>50</size> <color=#FF0000>gold</color><b>!</b>", 32, false);
    ASSERT_EQ(spans.size(), 5u);
    EXPECT_EQ(spans[0], (TextSpan{"Win ", 32, false, std::nullopt}));
    EXPECT_EQ(spans[1], (TextSpan{"50", 60, false, std::nullopt}));
    EXPECT_EQ(spans[3].text, "gold");
    EXPECT_EQ(spans[3].color, (Color{1, 0, 0, 1}));
    EXPECT_TRUE(spans[4].bold);

    // Tags that do not parse, or close nothing, stay as text.
    const auto literal = Text::ParseRichText("a<size=x>b</size><i>c", 20, false);
    // One span means that nothing was cut out: the refused tags stay in place and do not split the
    // text.
    ASSERT_EQ(literal.size(), 1u);
    EXPECT_EQ(literal[0].text, "a<size=x>b</size><i>c");
}

TEST(Widgets, SliderClampsRoundsAndDrivesItsFill) {
    View v("Slider");
    v.SetSize({200, 20});
    View& fill = v.CreateChild("Fill");
    auto& slider = v.Add<Slider>();
    slider.SetFillPath("Fill");
    slider.SetRange(0, 4);
    slider.SetWholeNumbers(true);
    int notified = 0;
    slider.AddOnChanged([&](float) { ++notified; });
    slider.SetValue(2.6f);
    EXPECT_FLOAT_EQ(slider.Value(), 3);
    // The fill's right anchor is the value's share of the range: 3 of 4.
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.75f);
    slider.SetValue(3.2f);  // rounds to the same value: no notice
    slider.SetValue(-5);
    EXPECT_FLOAT_EQ(slider.Value(), 0);
    // The two notices are for 2.6 rounding to 3 and for -5 being clamped to 0.
    EXPECT_EQ(notified, 2);
}

TEST(Widgets, TextInputLimitCountsCharactersNotBytes) {
    View v("Name");
    v.Add<Text>();
    auto& input = v.Add<TextInput>();
    input.SetCharacterLimit(4);
    ASSERT_TRUE(input.BeginEdit());
    input.Type("añ");
    // The limit of 4 has two places left, though the text so far is already three bytes long. The
    // cut falls between characters, so no UTF-8 sequence is split.
    input.Type("日本語");  // only two more fit
    EXPECT_EQ(input.GetText(), "añ日本");
    EXPECT_EQ(v.Get<Text>()->GetText(), "añ日本");
    // Removes the whole last character, which is three bytes here.
    input.Backspace();
    EXPECT_EQ(input.GetText(), "añ日");
    input.SetEditable(false);  // ends the edit
    EXPECT_FALSE(input.Editing());
    input.Type("x");
    EXPECT_EQ(input.GetText(), "añ日");
    EXPECT_FALSE(input.BeginEdit());
}

TEST(Widgets, DropdownKeepsItsValueWithinTheOptions) {
    View v("Lang");
    View& caption = v.CreateChild("Label");
    caption.Add<Text>();
    auto& dropdown = v.Add<Dropdown>();
    dropdown.SetCaptionPath("Label");
    std::vector<int> seen;
    dropdown.AddOnChanged([&](int i) { seen.push_back(i); });
    dropdown.SetOptions({"English", "Deutsch", "Español"});
    dropdown.SetValue(2);
    EXPECT_EQ(caption.Get<Text>()->GetText(), "Español");
    dropdown.SetValue(9);  // clamped to the last: unchanged
    // The selected index 2 no longer exists, so the value falls to 0 and the caption follows.
    // Listeners are not told: only the earlier SetValue(2) shows up in the list.
    dropdown.SetOptions({"English"});
    EXPECT_EQ(dropdown.Value(), 0);
    EXPECT_EQ(caption.Get<Text>()->GetText(), "English");
    EXPECT_EQ(seen, (std::vector<int>{2}));
}

}  // namespace
}  // namespace engine::ui

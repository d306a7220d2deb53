/*
 * Sends taps, presses and drags at canvas points through a PointerInput and checks which view or
 * widget reacts. A test builds a Screen, places views with Box and then feeds in events; the hit
 * test picks a view, and the press, move and release that follow act on a button, scroll view,
 * slider, dropdown or text input. Points are in canvas units with the origin at the lower left, so
 * changing a size or position in a setup also changes what the later touches land on. One test
 * clicks by path instead and uses no points.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"

namespace engine::ui {
namespace {

// A 200 x 100 view centred at `at` (canvas units).
View& Box(View& parent, std::string name, Vec2 at, Vec2 size = {200, 100}) {
    View& v = parent.CreateChild(std::move(name));
    v.SetSize(size);
    v.SetWorldPosition(at);
    return v;
}

// The member order matters: root is a reference into canvas and input is built from root, so
// canvas must be constructed first. The root of a copied Screen would still refer to the first
// one's canvas.
struct Screen {
    Canvas canvas{1920};
    View& root = canvas.Root();
    PointerInput input{root};
};

TEST(HitTest, FrontToBackSkippingHiddenAndTouchlessViews) {
    Screen s;
    View& back = Box(s.root, "Back", {540, 960}, {1080, 1920});
    back.Add<Image>();
    View& panel = Box(s.root, "Panel", {540, 960}, {600, 600});
    panel.Add<Image>();
    View& icon = Box(panel, "Icon", {540, 960});
    icon.Add<Image>();
    View& label = Box(icon, "Label", {540, 960});
    label.Add<Text>().SetRaycastTarget(false);  // drawn but takes no touches
    Box(panel, "Plain", {540, 960});            // no graphic: not hittable

    // Plain is a later sibling of Icon over the same spot, and Label lies deeper still, so Icon is
    // the answer only while both are passed over.
    EXPECT_EQ(s.input.HitTest({540, 960}), &icon);   // deepest and latest first
    EXPECT_EQ(s.input.HitTest({540, 1200}), &panel); // outside the icon, inside the panel
    EXPECT_EQ(s.input.HitTest({100, 100}), &back);

    icon.SetActive(false);
    EXPECT_EQ(s.input.HitTest({540, 960}), &panel);
    icon.SetActive(true);
    icon.Get<Image>()->SetEnabled(false);
    EXPECT_EQ(s.input.HitTest({540, 960}), &panel);
    icon.Get<Image>()->SetEnabled(true);

    // A fading group that takes no touches lets them through its whole subtree.
    auto& group = panel.Add<FadingGroup>();
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(s.input.HitTest({540, 960}), &back);
    group.SetBlocksRaycasts(true);

    // A later sibling covering the spot wins.
    View& popup = Box(s.root, "Popup", {540, 960}, {50, 50});
    popup.Add<Image>();
    EXPECT_EQ(s.input.HitTest({540, 960}), &popup);
    // The first sibling lies furthest back, here even behind Back, so Panel and its Icon are
    // reached before Popup.
    popup.SetAsFirstSibling();
    EXPECT_EQ(s.input.HitTest({540, 960}), &icon);
}

TEST(HitTest, ClippingAncestorsCutTouchesOfTheirContent) {
    Screen s;
    View& viewport = Box(s.root, "Viewport", {540, 960}, {200, 200});
    viewport.Add<RectMask>();
    View& item = Box(viewport, "Item", {540, 1100}, {100, 100});  // half outside the viewport
    item.Add<Image>();
    // The viewport spans y 860 to 1060 and the item 1050 to 1150, so they share only 1050 to 1060.
    // The point lies exactly on the item's lower edge, which counts as inside.
    EXPECT_EQ(s.input.HitTest({540, 1050}), &item);
    // Inside the item but 60 above the viewport's top. The viewport has a mask and no graphic, so
    // there is nothing else to hit.
    EXPECT_EQ(s.input.HitTest({540, 1120}), nullptr);
}

TEST(PointerClick, PressAndReleaseOnTheSameButton) {
    Screen s;
    View& play = Box(s.root, "Play", {540, 500});
    play.Add<Image>();
    auto& button = play.Add<Button>();
    int clicks = 0;
    button.AddClick([&] { ++clicks; });
    View& label = Box(play, "Label", {540, 500}, {100, 40});
    label.Add<Text>();  // a touch on the label goes to the button under it
    View& other = Box(s.root, "Other", {540, 1500});
    other.Add<Image>();
    other.Add<Button>();

    // The point lies on Label, which has no button of its own, so the click has to reach the one
    // on its parent Play.
    s.input.Tap({540, 500});
    EXPECT_EQ(clicks, 1);

    s.input.PointerDown({540, 500});
    EXPECT_TRUE(button.Pressed());
    s.input.PointerUp({540, 1500});  // released elsewhere: no click
    EXPECT_FALSE(button.Pressed());
    // Other has a button too, so this press has a target of its own; the release over Play must
    // not count as a click there.
    s.input.PointerDown({540, 1500});
    s.input.PointerUp({540, 500});   // pressed elsewhere: no click
    EXPECT_EQ(clicks, 1);

    button.SetInteractable(false);
    s.input.Tap({540, 500});
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(true);
    // The button itself is interactable again by now, so only the group on the root can hold this
    // click back.
    s.root.Add<FadingGroup>().SetInteractable(false);  // a group above that is not interactable
    s.input.Tap({540, 500});
    EXPECT_EQ(clicks, 1);
}

TEST(PointerClick, HandlersRunInOrderAndMayRemoveThemselvesOrTheButton) {
    Screen s;
    View& close = Box(s.root, "Close", {540, 500});
    auto& button = close.Add<Button>();
    std::vector<int> order;
    // Declared before the handler is added because the lambda captures it by reference: the id is
    // assigned when AddClick returns and read only once a tap runs the handler.
    Button::HandlerId first = 0;
    first = button.AddClick([&] {
        order.push_back(1);
        button.RemoveClick(first);
    });
    button.AddClick([&] { order.push_back(2); });
    // The first tap runs both handlers, although the first removes itself midway; the second tap
    // finds only the other one, which gives 1, 2, 2. Close has no graphic, so the button alone
    // must be enough to take the tap.
    s.input.Tap({540, 500});
    s.input.Tap({540, 500});
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
    EXPECT_FALSE(button.RemoveClick(first));

    // Once this handler has run, both close and button refer to destroyed objects and must not be
    // used again in this test.
    button.AddClick([&] { close.Destroy(); });
    s.input.Tap({540, 500});  // must not touch the destroyed button afterwards
    EXPECT_EQ(s.root.Find("Close"), nullptr);
}

TEST(PointerClick, ClickByPathReportsWhyItCannot) {
    Screen s;
    View& menu = s.root.CreateChild("Menu");
    View& gold = menu.CreateChild("Gold");
    gold.Add<Button>();
    menu.CreateChild("Title");
    View& locked = menu.CreateChild("Locked");
    locked.Add<Button>().SetInteractable(false);
    View& hidden = menu.CreateChild("Hidden");
    hidden.Add<Button>();
    hidden.SetActive(false);
    int clicks = 0;
    gold.Get<Button>()->AddClick([&] { ++clicks; });

    // Click returns an empty string on success and the reason otherwise. The path starts below the
    // root, so the root's own name is not part of it.
    EXPECT_EQ(s.input.Click("Menu/Gold"), "");
    EXPECT_EQ(clicks, 1);
    struct Case {
        const char* path;
        const char* error;
    };
    const Case cases[] = {
        {"Menu/Cash", "no view at path 'Menu/Cash'"},
        {"Menu/Hidden", "view 'Menu/Hidden' is hidden"},
        {"Menu/Title", "view 'Menu/Title' has no button"},
        {"Menu/Locked", "button 'Menu/Locked' is not interactable"},
    };
    for (const auto& c : cases) EXPECT_EQ(s.input.Click(c.path), c.error) << c.path;

    // A group that lets touches through also stops a click by path, though Gold's button is itself
    // interactable.
    menu.Add<FadingGroup>().SetBlocksRaycasts(false);
    EXPECT_NE(s.input.Click("Menu/Gold").find("not interactable"), std::string::npos);
    EXPECT_EQ(clicks, 1);
}

TEST(PointerDrag, DraggingScrollsClampedAndCancelsTheClick) {
    Screen s;
    View& list = Box(s.root, "List", {540, 960}, {400, 400});
    list.Add<Image>();
    list.Add<RectMask>();
    auto& scroll = list.Add<ScrollView>();
    View& content = list.CreateChild("Content");
    // Anchored and pivoted at the top centre, the content has an anchored y of 0 when its top is
    // shown, and y grows as it scrolls. This is set before Row is placed, because Row's world
    // position is worked out through the content.
    content.SetAnchor({0.5f, 1});
    content.SetPivot({0.5f, 1});
    content.SetSize({400, 1000});
    View& row = Box(content, "Row", {540, 1100}, {400, 100});
    auto& rowButton = row.Add<Button>();
    int clicks = 0;
    rowButton.AddClick([&] { ++clicks; });
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition().y, 1);  // top shown

    s.input.PointerDown({540, 1100});
    s.input.PointerMove({540, 1105});  // within the threshold: still a press
    EXPECT_FALSE(scroll.Dragging());
    s.input.PointerMove({540, 1300});  // dragging up moves the content up
    EXPECT_TRUE(scroll.Dragging());
    EXPECT_FALSE(rowButton.Pressed());
    s.input.PointerUp({540, 1300});
    EXPECT_EQ(clicks, 0);
    // The drag counts from the press at 1100, not from where the threshold was passed: 1300 - 1100
    // = 200. The content is 1000 high in a list of 400, so the range is 600 and the normalized
    // position falls from 1 to 1 - 200 / 600.
    EXPECT_NEAR(content.AnchoredPosition().y, 200, 1e-3f);
    EXPECT_NEAR(scroll.NormalizedPosition().y, 1 - 200.0f / 600.0f, 1e-4f);

    // Clamped: the content never leaves a gap at either end.
    scroll.ScrollBy({0, 5000});
    EXPECT_NEAR(content.AnchoredPosition().y, 600, 1e-3f);
    EXPECT_NEAR(scroll.NormalizedPosition().y, 0, 1e-4f);
    scroll.ScrollBy({0, -9000});
    EXPECT_NEAR(content.AnchoredPosition().y, 0, 1e-3f);
    scroll.ScrollBy({300, 0});  // not horizontal
    EXPECT_NEAR(content.AnchoredPosition().x, 0, 1e-3f);
}

TEST(PointerWidgets, SliderDragDropdownTapAndTextInputFocus) {
    Screen s;
    View& volume = Box(s.root, "Volume", {540, 300}, {400, 40});
    volume.Add<Image>();
    auto& slider = volume.Add<Slider>();
    slider.SetRange(0, 10);
    slider.SetWholeNumbers(true);
    std::vector<float> seen;
    // Added after the range and whole-number setup, so seen holds only the changes made by the
    // pointer.
    slider.AddOnChanged([&](float v) { seen.push_back(v); });
    s.input.PointerDown({540, 300});  // the middle
    // The slider's left edge is at 540 - 200 = 340, so the pointer is at 360 / 400 = 0.9 of the
    // range, which is 9. The release at the same point must not report the value again.
    s.input.PointerMove({700, 300});  // 360 of 400 from the left edge
    s.input.PointerUp({700, 300});
    EXPECT_EQ(seen, (std::vector<float>{5, 9}));

    View& lang = Box(s.root, "Language", {540, 800});
    lang.Add<Image>();
    auto& dropdown = lang.Add<Dropdown>();
    dropdown.SetOptions({"English", "Deutsch"});
    s.input.Tap({540, 800});
    EXPECT_TRUE(dropdown.Expanded());

    View& name = Box(s.root, "Name", {540, 1200});
    name.Add<Image>();
    auto& input = name.Add<TextInput>();
    std::string ended;
    input.AddOnEndEdit([&](const std::string& t) { ended = t; });
    s.input.Tap({540, 1200});
    EXPECT_TRUE(input.Editing());
    input.Type("Ann");
    // This point is the middle of the slider, so seen has to be checked before this tap.
    s.input.Tap({540, 300});  // a tap elsewhere ends the edit
    EXPECT_FALSE(input.Editing());
    EXPECT_EQ(ended, "Ann");
}

}  // namespace
}  // namespace engine::ui

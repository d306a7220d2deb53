#include <gtest/gtest.h>

#include "engine/FrameLoop.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/View.h"

namespace engine::ui {
namespace {

constexpr float kEps = 1e-3f;

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
}

// A canvas 1080 x 1920 with its origin at the lower-left corner.
TEST(ViewRect, CanvasRootPutsOriginAtLowerLeft) {
    Canvas canvas(1920);
    ExpectNear(canvas.Root().WorldPosition(), {540, 960});
    View& child = canvas.Root().CreateChild("Centre");
    ExpectNear(child.WorldPosition(), {540, 960});
    ExpectNear(canvas.FromTopLeft(100, 20), {100, 1900});

    // A taller window: stretched layers follow, and the origin stays at the lower-left corner.
    View& layer = canvas.Root().CreateChild("Layer");
    layer.StretchToParent();
    canvas.SetHeight(2400);
    ExpectNear(layer.Size(), {1080, 2400});
    Vec2 corners[4];
    layer.WorldCorners(corners);
    ExpectNear(corners[0], {0, 0});
    ExpectNear(corners[2], {1080, 2400});
}

TEST(ViewRect, WorldAndLocalThroughPivotsScalesAndRotation) {
    Canvas canvas(1920);
    View& parent = canvas.Root().CreateChild("Parent");
    parent.SetSize({400, 200});
    parent.SetPivot({0, 0});  // its local origin is its lower-left corner
    parent.SetAnchoredPosition({-100, 50});
    parent.SetLocalScale({2, 2});
    parent.SetRotation(90);
    View& child = parent.CreateChild("Child");
    child.SetSize({10, 10});
    child.SetLocalPosition({30, 0});

    // The parent's pivot sits at the canvas centre + (-100, 50); rotated by 90° and scaled by 2, the child's
    // local x of 30 points up the canvas by 60.
    ExpectNear(parent.WorldPosition(), {440, 1010});
    ExpectNear(child.WorldPosition(), {440, 1070});
    ExpectNear(child.WorldToLocal(child.WorldPosition()), {0, 0});
    ExpectNear(parent.WorldToLocal({440, 1070}), {30, 0});
    ExpectNear(child.LocalToWorld({5, 0}), {440, 1080});

    // Setting a world position lands the pivot exactly there, whatever the transforms above.
    child.SetWorldPosition({300, 700});
    ExpectNear(child.WorldPosition(), {300, 700});
}

TEST(ViewRect, AnchoredPositionIsRelativeToTheAnchorsInTheParent) {
    View root("Root");
    root.SetSize({1000, 500});
    View& v = root.CreateChild("TopRight");
    v.SetAnchor({1, 1});
    v.SetSize({100, 50});
    v.SetPivot({1, 1});
    v.SetAnchoredPosition({-10, -20});
    // The anchor is the parent's top-right corner (500, 250 from its centre pivot).
    ExpectNear(v.LocalPosition(), {490, 230});
    v.SetLocalPosition({0, 0});
    ExpectNear(v.AnchoredPosition(), {-500, -250});
}

TEST(ViewRect, StretchedViewsFollowTheParentsSize) {
    View root("Root");
    root.SetSize({800, 600});
    View& band = root.CreateChild("Band");
    band.SetAnchors({0, 0}, {1, 0});  // stretched horizontally, fixed height at the bottom
    band.SetPivot({0.5f, 0});
    band.SetOffsetMin({20, 10});
    band.SetOffsetMax({-30, 110});
    ExpectNear(band.Size(), {750, 100});
    ExpectNear(band.LocalPosition(), {-5, -290});

    root.SetSize({1000, 600});
    ExpectNear(band.Size(), {950, 100});
    ExpectNear(band.OffsetMin(), {20, 10});
    ExpectNear(band.OffsetMax(), {-30, 110});

    View& fill = root.CreateChild("Fill");
    fill.StretchToParent();
    ExpectNear(fill.Size(), {1000, 600});
    fill.SetSize({500, 600});  // on stretched axes the size delta takes up the difference
    ExpectNear(fill.SizeDelta(), {-500, 0});
}

TEST(ViewRect, ContainsWorldPointRespectsRotationAndPivot) {
    View root("Root");
    root.SetSize({1000, 1000});
    View& bar = root.CreateChild("Bar");
    bar.SetSize({200, 20});
    bar.SetPivot({0, 0.5f});
    bar.SetRotation(90);  // now points straight up from the pivot
    EXPECT_TRUE(bar.ContainsWorldPoint({0, 150}));
    EXPECT_FALSE(bar.ContainsWorldPoint({150, 0}));
    EXPECT_FALSE(bar.ContainsWorldPoint({0, -5}));
}

TEST(ViewTree, SiblingOrderAndFrontMost) {
    View root("Root");
    View& a = root.CreateChild("A");
    View& b = root.CreateChild("B");
    View& c = root.CreateChild("C");
    a.SetAsLastSibling();
    EXPECT_EQ(root.Child(0), &b);
    EXPECT_EQ(root.Child(2), &a);
    c.SetSiblingIndex(0);
    EXPECT_EQ(c.SiblingIndex(), 0);
    EXPECT_EQ(b.SiblingIndex(), 1);
    a.SetSiblingIndex(99);  // clamped
    EXPECT_EQ(a.SiblingIndex(), 2);
}

TEST(ViewTree, FindByPathAndPaths) {
    View root("Menu");
    View& top = root.CreateChild("Top");
    View& gold = top.CreateChild("Gold");
    View& text = gold.CreateChild("Text");
    gold.CreateChild("Text");  // a namesake later in order is not the one found
    gold.SetActive(false);     // inactive views are still found

    EXPECT_EQ(root.Find("Top/Gold/Text"), &text);
    EXPECT_EQ(root.Find(""), &root);
    EXPECT_EQ(root.Find("Top/Cash"), nullptr);
    EXPECT_EQ(root.Find("Top/Gold/Text/Deeper"), nullptr);
    EXPECT_EQ(root.FindDeep("Text"), &text);
    EXPECT_EQ(text.Path(), "Menu/Top/Gold/Text");
    EXPECT_EQ(text.PathFrom(top), "Gold/Text");
    EXPECT_EQ(top.PathFrom(text), "");
}

TEST(ViewTree, ActiveInHierarchyFollowsAncestors) {
    View root("Root");
    View& panel = root.CreateChild("Panel");
    View& item = panel.CreateChild("Item");
    item.SetActive(false);
    panel.SetActive(false);
    EXPECT_FALSE(item.ActiveInHierarchy());
    panel.SetActive(true);
    EXPECT_FALSE(item.ActiveInHierarchy());  // still off itself
    item.SetActive(true);
    EXPECT_TRUE(item.ActiveInHierarchy());

    // Moving a view under a hidden parent hides it.
    View& hidden = root.CreateChild("Hidden");
    hidden.SetActive(false);
    EXPECT_TRUE(item.SetParent(hidden));
    EXPECT_FALSE(item.ActiveInHierarchy());
    EXPECT_FALSE(hidden.SetParent(item));  // a view cannot move under its own descendant
}

TEST(ViewTree, SetParentKeepingWorldPlace) {
    View root("Root");
    root.SetSize({1000, 1000});
    View& a = root.CreateChild("A");
    a.SetAnchoredPosition({100, 100});
    a.SetLocalScale({2, 2});
    View& b = root.CreateChild("B");
    b.SetAnchoredPosition({-200, 50});
    b.SetRotation(30);
    View& item = a.CreateChild("Item");
    item.SetAnchoredPosition({10, 20});
    const Vec2 before = item.WorldPosition();
    Vec2 cornersBefore[4], cornersAfter[4];
    item.WorldCorners(cornersBefore);
    ASSERT_TRUE(item.SetParent(b, true));
    ExpectNear(item.WorldPosition(), before);
    item.WorldCorners(cornersAfter);
    for (int i = 0; i < 4; ++i) ExpectNear(cornersAfter[i], cornersBefore[i]);
}

TEST(ViewTree, RefsClearWhenTheViewIsDestroyed) {
    View root("Root");
    View& child = root.CreateChild("Child");
    ViewRef ref = child.Ref();
    EXPECT_EQ(ref.Get(), &child);
    child.Destroy();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(root.ChildCount(), 0u);
}

TEST(ViewComponents, EffectiveAlphaAndInteractabilityMultiplyDownTheTree) {
    View root("Root");
    root.Add<FadingGroup>().SetAlpha(0.5f);
    View& mid = root.CreateChild("Mid");
    auto& group = mid.Add<FadingGroup>();
    group.SetAlpha(0.5f);
    View& leaf = mid.CreateChild("Leaf");
    auto& image = leaf.Add<Image>();
    image.SetAlpha(0.8f);
    EXPECT_FLOAT_EQ(leaf.EffectiveAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(image.DrawnAlpha(), 0.2f);
    group.SetEnabled(false);  // a disabled group does nothing
    EXPECT_FLOAT_EQ(leaf.EffectiveAlpha(), 0.5f);
    group.SetEnabled(true);
    group.SetInteractable(false);
    EXPECT_FALSE(leaf.InteractableInHierarchy());
    EXPECT_TRUE(root.InteractableInHierarchy());
}

TEST(ViewComponents, GetAndTheGroupWalksFollowEveryChangeOfTheComponents) {
    // Get keeps its answers per kind, and the fading-group walks know which views hold groups: adding and
    // removing components must be seen, also after more kinds were asked for than are kept.
    View v("V");
    EXPECT_EQ(v.Get<Graphic>(), nullptr);
    auto& image = v.Add<Image>();
    EXPECT_EQ(v.Get<Graphic>(), &image);
    EXPECT_EQ(v.Get<Image>(), &image);
    EXPECT_EQ(v.Get<Text>(), nullptr);
    EXPECT_EQ(v.Get<Button>(), nullptr);
    EXPECT_EQ(v.Get<Animator>(), nullptr);
    EXPECT_EQ(v.Get<FadingGroup>(), nullptr);
    EXPECT_EQ(v.Get<Graphic>(), &image);
    EXPECT_FLOAT_EQ(v.EffectiveAlpha(), 1.0f);
    auto& first = v.Add<FadingGroup>();
    first.SetAlpha(0.5f);
    EXPECT_EQ(v.Get<FadingGroup>(), &first);
    EXPECT_FLOAT_EQ(v.EffectiveAlpha(), 0.5f);
    auto& second = v.Add<FadingGroup>();  // two groups on one view multiply too
    second.SetAlpha(0.5f);
    second.SetBlocksRaycasts(false);
    EXPECT_FLOAT_EQ(v.EffectiveAlpha(), 0.25f);
    EXPECT_FALSE(v.BlocksRaycastsInHierarchy());
    v.Remove(first);
    EXPECT_EQ(v.Get<FadingGroup>(), &second);
    EXPECT_FLOAT_EQ(v.EffectiveAlpha(), 0.5f);
    second.SetEnabled(false);
    EXPECT_TRUE(v.BlocksRaycastsInHierarchy());
    v.Remove(image);
    EXPECT_EQ(v.Get<Graphic>(), nullptr);
    EXPECT_EQ(v.Get<Image>(), nullptr);
    EXPECT_EQ(PointerInput::HitTest(v, {0, 0}), nullptr);  // nothing left to take a touch
    auto& text = v.Add<Text>();
    EXPECT_EQ(v.Get<Graphic>(), &text);
}

TEST(ViewComponents, NativeSizeComesFromTheProvider) {
    View v("Icon");
    auto& image = v.Add<Image>();
    image.SetSprite("MainMenu", "gold");
    image.SetNativeSize();
    EXPECT_EQ(v.Size(), (Vec2{100, 100}));  // the default without a provider
    Image::SetSpriteSizeProvider([](std::string_view sheet, std::string_view sprite) -> std::optional<Vec2> {
        if (sheet == "MainMenu" && sprite == "gold") return Vec2{64, 48};
        return std::nullopt;
    });
    image.SetNativeSize();
    EXPECT_EQ(v.Size(), (Vec2{64, 48}));
    image.SetSprite("MainMenu", "unknown");
    EXPECT_EQ(image.NaturalSize(), (Vec2{100, 100}));
    Image::SetSpriteSizeProvider(nullptr);
}

TEST(ViewClone, CopyIsIndependentOfTheOriginal) {
    View root("Root");
    View& panel = root.CreateChild("Panel");
    panel.SetAnchoredPosition({5, 6});
    View& hidden = panel.CreateChild("Hidden");
    hidden.SetActive(false);
    View& label = panel.CreateChild("Label");
    label.Add<Text>().SetText("Gold");
    auto& button = panel.Add<Button>();
    int originalClicks = 0;
    button.AddClick([&] { ++originalClicks; });

    View& copy = panel.CloneUnder(root);
    EXPECT_EQ(root.Child(1), &copy);
    EXPECT_EQ(copy.Name(), "Panel");
    EXPECT_EQ(copy.AnchoredPosition(), (Vec2{5, 6}));
    EXPECT_FALSE(copy.Find("Hidden")->ActiveSelf());
    ASSERT_NE(copy.Find("Label"), nullptr);
    EXPECT_NE(copy.Find("Label"), &label);

    // Changing the copy leaves the original alone, and the handlers are not shared.
    copy.Find("Label")->Get<Text>()->SetText("Cash");
    EXPECT_EQ(label.Get<Text>()->GetText(), "Gold");
    auto* copiedButton = copy.Get<Button>();
    ASSERT_NE(copiedButton, nullptr);
    EXPECT_EQ(copiedButton->ClickHandlerCount(), 0u);
    int copyClicks = 0;
    copiedButton->AddClick([&] { ++copyClicks; });
    copiedButton->Click();
    EXPECT_EQ(copyClicks, 1);
    EXPECT_EQ(originalClicks, 0);
    EXPECT_EQ(button.ClickHandlerCount(), 1u);
}

// Runs until the test ends it: the number of steps it took shows whether it was still running.
Task CountFrames(int& frames) {
    for (;;) {
        ++frames;
        co_await NextFrame{};
    }
}

TEST(ViewTasks, DeactivatingAnAncestorEndsTheTasksAndDestroyingTheViewToo) {
    FrameLoop& loop = FrameLoop::Main();
    View root("Root");
    View& panel = root.CreateChild("Panel");
    View& item = panel.CreateChild("Item");
    int frames = 0;
    item.Tasks().Start("count", CountFrames(frames));
    loop.Advance(0.016);
    loop.Advance(0.016);
    EXPECT_EQ(frames, 2);

    panel.SetActive(false);  // hiding the panel ends its items' tasks
    EXPECT_FALSE(item.Tasks().IsRunning("count"));
    loop.Advance(0.016);
    EXPECT_EQ(frames, 2);

    // While hidden nothing starts; shown again, new tasks run.
    item.Tasks().Start("count", CountFrames(frames));
    EXPECT_FALSE(item.Tasks().IsRunning("count"));
    panel.SetActive(true);
    item.Tasks().Start("count", CountFrames(frames));
    loop.Advance(0.016);
    EXPECT_EQ(frames, 3);

    item.Destroy();
    loop.Advance(0.016);
    EXPECT_EQ(frames, 3);
}

TEST(ViewTasks, FrameHookUpdatesTheTreeWithScaledTimeUntilItEnds) {
    FrameLoop loop;
    View root("Root");
    auto controller = std::make_shared<AnimatorController>();
    AnimationState s;
    s.name = "Run";
    s.duration = 10;
    controller->states.push_back(s);
    auto& animator = root.Add<Animator>(controller);
    {
        UiSystem::FrameHook hook(root, loop);
        loop.Clock().SetTimeScale(2);
        loop.Advance(0.5);
        EXPECT_FLOAT_EQ(animator.StateTime(), 1.0f);
    }
    loop.Advance(0.5);  // the hook is gone: nothing moves
    EXPECT_FLOAT_EQ(animator.StateTime(), 1.0f);
}

}  // namespace
}  // namespace engine::ui

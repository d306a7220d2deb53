/*
 * Turns a press, its moves and its release into widget actions. A recursive hit test finds the
 * frontmost view that takes the touch, then walks up its parents pick the button, scroll view,
 * slider and dropdown concerned. The press stores these as view references, moves feed the slider
 * or the scroll view, and the release empties the stored state before it acts, so handlers find no
 * press under way. Moves and releases without a press do nothing. Click and ClickView skip the hit
 * test, while CheckTap and WhyNotTappable just ask what a tap would meet.
 */
#include "engine/ui/PointerInput.h"

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"

namespace engine::ui {
namespace {

// An enabled graphic with its raycast target off does not end the search: an enabled button
// further on in the list still makes the view take touches.
bool TakesTouches(const View& v) {
    if (!v.HasTouchTarget()) return false;
    for (const auto& c : v.Components()) {
        if (!c->Enabled()) continue;
        if (auto* g = dynamic_cast<const Graphic*>(c.get())) {
            if (g->RaycastTarget()) return true;
        } else if (dynamic_cast<const Button*>(c.get())) {
            return true;
        }
    }
    return false;
}

// Looks at the fading groups on this view alone; Hit covers the ones above by not entering a child
// that fails here. A disabled group counts as absent, and among several one enabled group that
// lets touches through is enough for false.
bool BlocksHere(const View& v) {
    if (!v.HasFadingGroup()) return true;
    if (const FadingGroup* g = v.SoleFadingGroup()) return !g->Enabled() || g->BlocksRaycasts();
    for (const auto& c : v.Components())
        if (c->Enabled())
            if (auto* g = dynamic_cast<const FadingGroup*>(c.get()); g && !g->BlocksRaycasts()) return false;
    return true;
}

View* Hit(View& v, const Affine2& world, Vec2 point) {
    const Affine2 inverse = world.Inverse();
    // A matrix with determinant 0 (a view scaled to nothing) has no usable inverse, so such a view
    // counts as not containing the point.
    const bool degenerate = world.Determinant() == 0;
    const bool inside = !degenerate && v.LocalRect().Contains(inverse.Apply(point));
    // A clipping view that the point misses hides its whole subtree; without clipping, children
    // may stick out of the rectangle and still be hit.
    if (inside || !v.ClipsChildren()) {
        const Vec2 size = v.Size();
        const Vec2 pivot = v.Pivot();
        const auto children = v.Children();
        // Testing before the decrement lets the unsigned index run from the last child, which is
        // in front, down to 0 and skips an empty list.
        for (std::size_t i = children.size(); i-- > 0;) {
            View& child = *children[i];
            if (!child.ActiveSelf() || !BlocksHere(child)) continue;
            if (View* hit = Hit(child, world * child.LocalMatrixIn(size, pivot), point)) return hit;
        }
    }
    return inside && TakesTouches(v) ? &v : nullptr;
}

// The nearest view at or above `v` with an enabled component of type T.
template <class T>
View* NearestWith(View* v) {
    for (; v; v = v->Parent())
        if (T* t = v->Get<T>(); t && t->Enabled()) return v;
    return nullptr;
}

}  // namespace

View* PointerInput::HitTest(View& root, Vec2 world) {
    // Hit checks the views below the root as it descends, so the root and its ancestors have to be
    // checked here.
    if (!root.ActiveInHierarchy() || !root.BlocksRaycastsInHierarchy()) return nullptr;
    return Hit(root, root.LocalToWorldMatrix(), world);
}

void PointerInput::PointerDown(Vec2 world) {
    if (pressed_) Cancel();
    PressAt(world, HitTest(world));
}

void PointerInput::PressAt(Vec2 world, View* hit) {
    pressed_ = true;
    dragging_ = false;
    pressPoint_ = lastPoint_ = world;

    // A tap anywhere but the box being typed into ends its edit.
    if (TextInput* focused = TextInput::Focused()) {
        View* box = NearestWith<TextInput>(hit);
        if (!box || box->Get<TextInput>() != focused) focused->EndEdit();
    }

    pressedButton_ = {};
    scroll_ = {};
    slider_ = {};
    dropdown_ = {};
    if (View* b = NearestWith<Button>(hit)) {
        // Remembered even if it cannot be clicked now, since ReleaseAt asks CanBeClicked again.
        pressedButton_ = b->Ref();
        if (b->Get<Button>()->CanBeClicked()) b->Get<Button>()->SetPressed(true);
    }
    if (View* s = NearestWith<ScrollView>(hit)) scroll_ = s->Ref();
    if (View* s = NearestWith<Slider>(hit)) {
        Slider* slider = s->Get<Slider>();
        // A slider that takes no input is not stored, which leaves the press free to drag a scroll
        // view around it.
        if (slider->Interactable() && s->InteractableInHierarchy()) {
            slider_ = s->Ref();
            slider->SetFromWorldPoint(world.x, world.y);
        }
    }
    if (View* d = NearestWith<Dropdown>(hit)) dropdown_ = d->Ref();
}

void PointerInput::PointerMove(Vec2 world) {
    if (!pressed_) return;
    // A held slider comes before the scroll view, so dragging a slider inside a list does not move
    // the list.
    if (View* s = slider_.Get()) {
        s->Get<Slider>()->SetFromWorldPoint(world.x, world.y);
        lastPoint_ = world;
        return;
    }
    // The distance must exceed the threshold: a move by (6, 8) has length 10 and can still click,
    // one by (6, 9) starts the drag.
    if (!dragging_ && scroll_ && (world - pressPoint_).Length() > kDragThreshold) {
        // The press becomes a drag of the scroll view: the button under it will not click.
        dragging_ = true;
        if (View* b = pressedButton_.Get())
            if (auto* button = b->Get<Button>()) button->SetPressed(false);
        pressedButton_ = {};
        scroll_->Get<ScrollView>()->SetDragging(true);
        // The first step covers the whole way from the press, so the content catches up with the
        // pointer; later steps add the way from the last point.
        scroll_->Get<ScrollView>()->ScrollBy(world - pressPoint_);
    } else if (dragging_) {
        if (View* s = scroll_.Get()) s->Get<ScrollView>()->ScrollBy(world - lastPoint_);
    }
    lastPoint_ = world;
}

void PointerInput::PointerUp(Vec2 world) { ReleaseAt(world, nullptr); }

void PointerInput::ReleaseAt(Vec2 world, View* const* knownHit) {
    if (!pressed_) return;
    pressed_ = false;
    const ViewRef pressedButton = pressedButton_;
    const ViewRef dropdown = dropdown_;
    const bool wasDragging = dragging_;
    const bool wasSlider = static_cast<bool>(slider_);
    if (View* s = scroll_.Get()) s->Get<ScrollView>()->SetDragging(false);
    if (View* b = pressedButton.Get())
        if (auto* button = b->Get<Button>()) button->SetPressed(false);
    pressedButton_ = {};
    scroll_ = {};
    slider_ = {};
    dropdown_ = {};
    dragging_ = false;
    // The end of a drag or a slider move is not a tap: it clicks nothing, toggles no dropdown and
    // starts no edit.
    if (wasDragging || wasSlider) return;

    // A null knownHit asks for a hit test, while a pointer to a null view says it is already known
    // that nothing was hit.
    View* hit = knownHit ? *knownHit : HitTest(world);
    if (View* d = dropdown.Get(); d && NearestWith<Dropdown>(hit) == d) {
        auto* dd = d->Get<Dropdown>();
        if (dd->Interactable() && d->InteractableInHierarchy()) dd->SetExpanded(!dd->Expanded());
    }
    if (View* box = NearestWith<TextInput>(hit); box && box->InteractableInHierarchy()) box->Get<TextInput>()->BeginEdit();
    // Resolved again from the reference, because the dropdown or the edit handled above may have
    // changed the tree.
    View* b = pressedButton.Get();
    if (b && NearestWith<Button>(hit) == b) {
        auto* button = b->Get<Button>();
        if (button && button->CanBeClicked()) button->Click();  // may destroy the button: touch nothing after
    }
}

// Undoes the pressed and dragging marks, but a slider value or scroll position already changed
// stays as it is.
void PointerInput::Cancel() {
    if (View* b = pressedButton_.Get())
        if (auto* button = b->Get<Button>()) button->SetPressed(false);
    if (View* s = scroll_.Get()) s->Get<ScrollView>()->SetDragging(false);
    pressed_ = false;
    dragging_ = false;
    pressedButton_ = {};
    scroll_ = {};
    slider_ = {};
    dropdown_ = {};
}

void PointerInput::Tap(Vec2 world) {
    PointerDown(world);
    PointerUp(world);
}

void PointerInput::Tap(const TapCheck& check) {
    // A press already under way is cancelled first, and ending it may change the tree.
    if (check.root != root_ || pressed_) {
        Tap(check.point);
        return;
    }
    const bool editing = TextInput::Focused() != nullptr;
    PressAt(check.point, check.hit);
    // Pressing only marks the button pressed; ending an edit or moving a slider may change anything.
    if (editing || slider_) {
        PointerUp(check.point);
        return;
    }
    View* const hit = check.hit;
    ReleaseAt(check.point, &hit);
}

std::string PointerInput::Click(View& root, std::string_view path) {
    View* v = root.Find(path);
    if (!v) return "no view at path '" + std::string(path) + "'";
    return ClickView(*v, path);
}

std::string PointerInput::ClickView(View& view, std::string_view viewName) {
    View* v = &view;
    const std::string name(viewName);
    if (!v->ActiveInHierarchy()) return "view '" + name + "' is hidden";
    auto* button = v->Get<Button>();
    if (!button) return "view '" + name + "' has no button";
    if (!button->Enabled() || !button->Interactable() || !v->InteractableInHierarchy())
        return "button '" + name + "' is not interactable";
    if (!v->BlocksRaycastsInHierarchy())
        return "button '" + name + "' is not interactable: a fading group above it takes no touches";
    button->Click();
    return {};
}

PointerInput::TapCheck PointerInput::CheckTap(View& view) {
    Vec2 corners[4];
    view.WorldCorners(corners);
    TapCheck check;
    // The mean of the corners is the centre of a rotated rectangle too: (0,0), (0,40), (100,40),
    // (100,0) give (50, 20).
    check.point = {(corners[0].x + corners[1].x + corners[2].x + corners[3].x) / 4,
                   (corners[0].y + corners[1].y + corners[2].y + corners[3].y) / 4};
    check.root = &view.Root();
    check.hit = HitTest(*check.root, check.point);
    // A label on the button passes, as the walk up from it ends at this view; another enabled
    // button in between does not.
    check.reaches = NearestWith<Button>(check.hit) == &view;
    return check;
}

std::string PointerInput::WhyNotTappable(View& view, std::string_view viewName, TapCheck* out) {
    const std::string name(viewName);
    if (!view.ActiveInHierarchy()) return "view '" + name + "' is hidden";
    auto* button = view.Get<Button>();
    if (!button) return "view '" + name + "' has no button";
    if (!button->Enabled() || !button->Interactable() || !view.InteractableInHierarchy())
        return "button '" + name + "' is not interactable";
    if (!view.BlocksRaycastsInHierarchy())
        return "button '" + name + "' is not interactable: a fading group above it takes no touches";
    const TapCheck check = CheckTap(view);
    if (out) *out = check;
    if (check.reaches) return {};
    const std::string at = "(" + std::to_string(static_cast<int>(check.point.x)) + ", " +
                           std::to_string(static_cast<int>(check.point.y)) + ")";
    if (!check.hit) return "button '" + name + "' takes no tap at its centre " + at + " (outside the screen or a clip)";
    return "button '" + name + "' is covered at its centre " + at + " by " + check.hit->Path();
}

}  // namespace engine::ui

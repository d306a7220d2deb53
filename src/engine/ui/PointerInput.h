#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Geometry.h"
#include "engine/ui/View.h"

namespace engine::ui {

class Button;
class ScrollView;

// Turns pointer presses, moves and releases (in canvas coordinates, y up) into clicks, drags of scroll
// views and sliders, and focus of text inputs, for one view tree.
//
// Hit testing goes front to back: later siblings before earlier ones and children before their parent.
// Inactive views, disabled components and subtrees under a fading group that takes no touches are skipped;
// a view takes a touch when the point is inside its rectangle (and inside every clipping ancestor) and it
// has an enabled image or text that is a raycast target, or a button. The touch goes to the nearest
// button at or above the view that was hit.
class PointerInput {
public:
    explicit PointerInput(View& root) : root_(&root) {}

    // The frontmost view that takes a touch at a canvas point, or nullptr.
    static View* HitTest(View& root, Vec2 world);
    View* HitTest(Vec2 world) const { return HitTest(*root_, world); }

    void PointerDown(Vec2 world);
    void PointerMove(Vec2 world);
    void PointerUp(Vec2 world);
    // Forgets a press without clicking (the window lost focus).
    void Cancel();
    bool IsPressed() const { return pressed_; }

    // A press and release at one point: the `tap X Y` of the test driver.
    void Tap(Vec2 world);

    // Clicks the button at a name path below the root as a tap would, without hit testing. Returns "" on
    // success, else why it could not ("no view at path ...", "... is hidden", "... has no button",
    // "... is not interactable").
    static std::string Click(View& root, std::string_view path);
    std::string Click(std::string_view path) { return Click(*root_, path); }
    // Clicks the button on `view` the same way; `name` is how errors call the view.
    static std::string ClickView(View& view, std::string_view name);

    // What a tap at the centre of a view's rectangle would do, hit tested in the tree the view belongs to.
    struct TapCheck {
        Vec2 point;           // the centre, in canvas units
        View* hit = nullptr;  // the frontmost view that takes the tap there (null: nothing does)
        bool reaches = false; // the tap goes to the button on the view
        View* root = nullptr; // the tree that was hit tested
    };
    // The tap at `check.point`, made right after the check with nothing changed in between: the press and
    // the release take the check's hit instead of hit testing the tree again, unless the press itself could
    // have changed what lies there (it ended a text edit or moved a slider). The same as Tap(check.point).
    void Tap(const TapCheck& check);
    static TapCheck CheckTap(View& view);
    // Why a player's tap could not press the button on `view` now ("" when it could): hidden, no button,
    // not interactable, or covered at its centre (then `check` says by what).
    static std::string WhyNotTappable(View& view, std::string_view name, TapCheck* check = nullptr);

    // How far (canvas units) a press must move before it becomes a drag and no longer clicks.
    static constexpr float kDragThreshold = 10;

    View& Root() const { return *root_; }

private:
    void PressAt(Vec2 world, View* hit);
    void ReleaseAt(Vec2 world, View* const* knownHit);

    View* root_;
    bool pressed_ = false;
    bool dragging_ = false;
    Vec2 pressPoint_;
    Vec2 lastPoint_;
    ViewRef pressedButton_;
    ViewRef scroll_;
    ViewRef slider_;
    ViewRef dropdown_;
};

}  // namespace engine::ui

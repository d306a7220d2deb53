/*
 * Scrolls by changing the content's anchored position, with measuring done in the viewport's local
 * space. Content and viewport are looked up by path on each call, so nothing is cached, and the
 * operations do nothing when either is not found. ScrollBy moves first and clamps afterwards; the
 * normalized getter and setter use the same formula in opposite directions.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/View.h"

namespace engine::ui {

View* ScrollView::Content() const { return Attached() ? Owner().Find(contentPath_) : nullptr; }

View* ScrollView::Viewport() const {
    if (!Attached()) return nullptr;
    return viewportPath_.empty() ? &Owner() : Owner().Find(viewportPath_);
}

// Takes the box around all four transformed corners, so content that is scaled or rotated against
// the viewport is still measured by its full extent.
Rect ScrollView::ContentRectInViewport(const View& content, const View& viewport) const {
    Vec2 corners[4];
    content.WorldCorners(corners);
    const Affine2 toViewport = viewport.LocalToWorldMatrix().Inverse();
    Vec2 lo = toViewport.Apply(corners[0]), hi = lo;
    for (int i = 1; i < 4; ++i) {
        const Vec2 p = toViewport.Apply(corners[i]);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

namespace {
// Moves `content` by a vector measured in `viewport`'s local space.
void MoveInViewportSpace(View& content, const View& viewport, Vec2 delta, bool xOn, bool yOn) {
    if (!xOn) delta.x = 0;
    if (!yOn) delta.y = 0;
    if (delta.x == 0 && delta.y == 0) return;
    // Transforming two points and subtracting them cancels the translation, leaving a pure offset.
    // It ends up in the parent's space, where the anchored position is changed.
    const Vec2 worldA = viewport.LocalToWorld({0, 0});
    const Vec2 worldB = viewport.LocalToWorld(delta);
    View* parent = content.Parent();
    const Vec2 local = parent ? parent->WorldToLocal(worldB) - parent->WorldToLocal(worldA) : worldB - worldA;
    content.SetAnchoredPosition(content.AnchoredPosition() + local);
}
}  // namespace

void ScrollView::ScrollBy(Vec2 delta) {
    View* content = Content();
    View* viewport = Viewport();
    if (!content || !viewport) return;
    const Affine2 toViewport = viewport->LocalToWorldMatrix().Inverse();
    // Transformed as a vector, without translation: in a viewport scaled by 2, a drag of 20 canvas
    // units is 10 local units.
    const Vec2 d = toViewport.ApplyVector(delta);
    MoveInViewportSpace(*content, *viewport, d, horizontal_, vertical_);
    if (clamped_) Clamp();
}

void ScrollView::Clamp() {
    View* content = Content();
    View* viewport = Viewport();
    if (!content || !viewport) return;
    // Measured afresh, so a move made just before is included. With a viewport from 0 to 100 and
    // content from 20 to 320 in y, there is a gap of 20 at the bottom and d.y becomes -20. A
    // disabled axis gets no correction.
    const Rect c = ContentRectInViewport(*content, *viewport);
    const Rect v = viewport->LocalRect();
    Vec2 d;
    // Content smaller than the window stays at its top-left; larger content may not leave a gap.
    if (c.width <= v.width)
        d.x = v.x - c.x;
    else if (c.x > v.x)
        d.x = v.x - c.x;
    else if (c.x + c.width < v.x + v.width)
        d.x = v.x + v.width - (c.x + c.width);
    if (c.height <= v.height)
        d.y = v.y + v.height - (c.y + c.height);
    else if (c.y + c.height < v.y + v.height)
        d.y = v.y + v.height - (c.y + c.height);
    else if (c.y > v.y)
        d.y = v.y - c.y;
    MoveInViewportSpace(*content, *viewport, d, horizontal_, vertical_);
}

Vec2 ScrollView::NormalizedPosition() const {
    View* content = Content();
    View* viewport = Viewport();
    if (!content || !viewport) return {0, 1};
    const Rect c = ContentRectInViewport(*content, *viewport);
    const Rect v = viewport->LocalRect();
    // An axis on which the content fits keeps these defaults, left and top, which also avoids
    // dividing by zero. Content 300 wide at x -50 in a viewport 100 wide at 0 gives 50 / 200 =
    // 0.25.
    Vec2 n{0, 1};
    if (c.width > v.width) n.x = std::clamp((v.x - c.x) / (c.width - v.width), 0.0f, 1.0f);
    if (c.height > v.height) n.y = std::clamp((v.y - c.y) / (c.height - v.height), 0.0f, 1.0f);
    return n;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    View* content = Content();
    View* viewport = Viewport();
    if (!content || !viewport) return;
    const Rect c = ContentRectInViewport(*content, *viewport);
    const Rect v = viewport->LocalRect();
    Vec2 d;
    // Solves the getter's formula for the content's edge: 0.25 with 200 to spare puts it at -50.
    // An axis that fits is not moved.
    if (c.width > v.width) d.x = (v.x - std::clamp(position.x, 0.0f, 1.0f) * (c.width - v.width)) - c.x;
    if (c.height > v.height) d.y = (v.y - std::clamp(position.y, 0.0f, 1.0f) * (c.height - v.height)) - c.y;
    MoveInViewportSpace(*content, *viewport, d, horizontal_, vertical_);
}

}  // namespace engine::ui

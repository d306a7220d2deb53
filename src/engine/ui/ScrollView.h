#pragma once

#include <string>

#include "engine/ui/Component.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {

class View;

// Scrolls a content child inside a viewport by dragging. The content moves only along the enabled axes
// and, when clamped, never so far that a gap opens between its edge and the viewport's.
class ScrollView : public CopyableComponent<ScrollView> {
public:
    std::string_view TypeName() const override { return "ScrollView"; }

    // The view that moves (path below the scroll view's view).
    const std::string& ContentPath() const { return contentPath_; }
    void SetContentPath(std::string path) { contentPath_ = std::move(path); }
    // The window it is seen through (path below the scroll view's view; "" is the view itself).
    const std::string& ViewportPath() const { return viewportPath_; }
    void SetViewportPath(std::string path) { viewportPath_ = std::move(path); }
    View* Content() const;
    View* Viewport() const;

    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    bool Clamped() const { return clamped_; }
    void SetClamped(bool on) { clamped_ = on; }

    // Moves the content by a canvas-space drag delta (then clamps).
    void ScrollBy(Vec2 delta);
    // Keeps the content within its limits (after its size changed).
    void Clamp();
    // Scroll position as fractions: x 0 = left edge shown, 1 = right edge; y 0 = bottom, 1 = top.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);

    bool Dragging() const { return dragging_; }
    void SetDragging(bool on) { dragging_ = on; }

private:
    // The content's rectangle in the viewport's local space.
    Rect ContentRectInViewport(const View& content, const View& viewport) const;
    std::string contentPath_ = "Content";
    std::string viewportPath_;
    bool horizontal_ = false;
    bool vertical_ = true;
    bool clamped_ = true;
    bool dragging_ = false;
};

}  // namespace engine::ui

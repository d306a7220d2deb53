#include "engine/ui/Canvas.h"

namespace engine::ui {

Canvas::Canvas(float height) : root_(std::make_unique<View>("Canvas")), height_(height) {
    root_->SetPivot({0.5f, 0.5f});
    SetHeight(height);
}

void Canvas::SetHeight(float height) {
    height_ = height > 0 ? height : 1;
    root_->SetSizeDelta({kWidth, height_});
    // The root's pivot is its centre; placing it there puts the canvas origin at the lower-left corner.
    root_->SetAnchoredPosition({kWidth / 2, height_ / 2});
}

}  // namespace engine::ui

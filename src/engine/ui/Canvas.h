#pragma once

#include <memory>

#include "engine/ui/View.h"

namespace engine::ui {

// The design canvas: the root view, 1080 units wide and as tall as the window's aspect makes it, with the
// canvas origin at its lower-left corner so that canvas units are world units.
class Canvas {
public:
    static constexpr float kWidth = 1080;

    explicit Canvas(float height = 1920);

    View& Root() { return *root_; }
    const View& Root() const { return *root_; }
    float Width() const { return kWidth; }
    float Height() const { return height_; }
    // Resizes the canvas (the renderer calls this when the window changes); stretched views follow.
    void SetHeight(float height);

    // A canvas point from a point measured from the top-left corner with y down (window style).
    Vec2 FromTopLeft(float x, float yDown) const { return {x, height_ - yDown}; }
    // The reverse.
    Vec2 ToTopLeft(Vec2 world) const { return {world.x, height_ - world.y}; }

private:
    std::unique_ptr<View> root_;
    float height_;
};

}  // namespace engine::ui

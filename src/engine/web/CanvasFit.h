#pragma once

namespace engine {

// The drawing-buffer size of the page's canvas element: its CSS size times the device's pixel ratio, so the
// game draws one pixel per device pixel. The design canvas is then fitted into that buffer by CanvasMetrics
// (3:4 to 9:21, bars beyond).
struct CanvasFit {
    // No side of the buffer is made longer than this (browsers refuse larger canvases); the shape is kept.
    static constexpr int kMaxSide = 4096;

    int pixelWidth = 1;
    int pixelHeight = 1;

    // The buffer for an element of cssWidth x cssHeight CSS pixels at `pixelRatio` device pixels per CSS
    // pixel. Sizes and ratios that are not positive numbers count as 1 (a hidden element has no size).
    static CanvasFit For(double cssWidth, double cssHeight, double pixelRatio);

    bool operator==(const CanvasFit&) const = default;
};

}  // namespace engine

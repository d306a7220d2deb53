#pragma once

namespace engine {

// Maps between window pixels and the design canvas: 1080 units wide, as tall as the window's aspect makes it
// within the shapes the screens are laid out for, from 3:4 (tablets) to 9:21 (the tallest phones). A window
// outside them (a landscape window, say) shows the canvas at the nearest of those shapes, centred, with plain
// bars beside it or above and below it.
struct CanvasMetrics {
    // Width of the design canvas in units, whatever the window size.
    static constexpr float kDesignWidth = 1080.0f;
    // The height the layouts were designed for; canvas height / this is the screen factor.
    static constexpr float kDesignHeight = 1920.0f;
    // The widest and the tallest canvas shapes (width / height).
    static constexpr float kWidestAspect = 3.0f / 4.0f;
    static constexpr float kTallestAspect = 9.0f / 21.0f;

    float canvasWidth = kDesignWidth;    // canvas size in units
    float canvasHeight = kDesignHeight;
    int pixelWidth = 1080;               // drawable size in pixels
    int pixelHeight = 1920;
    float pixelsPerUnit = 1.0f;          // drawable pixels per canvas unit
    float offsetX = 0;                   // where the canvas starts in the drawable, in pixels (the bars' width)
    float offsetY = 0;

    // Metrics for a drawable of the given pixel size (non-positive sizes count as 1).
    static CanvasMetrics ForPixels(int pixelWidth, int pixelHeight);

    // Canvas height / 1920: how much taller (or shorter) the screen is than the design.
    float ScreenFactor() const { return canvasHeight / kDesignHeight; }
    // True when bars show beside or above the canvas.
    bool HasBars() const { return offsetX > 0 || offsetY > 0; }

    // A drawable point in pixels to canvas units measured from the canvas's top-left corner (y down).
    void PixelToCanvas(float px, float py, float& ux, float& uy) const {
        ux = (px - offsetX) / pixelsPerUnit;
        uy = (py - offsetY) / pixelsPerUnit;
    }
    // A canvas point (from its top-left corner, y down) to drawable pixels.
    void CanvasToPixel(float ux, float uy, float& px, float& py) const {
        px = ux * pixelsPerUnit + offsetX;
        py = uy * pixelsPerUnit + offsetY;
    }
};

}  // namespace engine

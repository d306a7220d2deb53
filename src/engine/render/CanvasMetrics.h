#pragma once

namespace engine {

// Maps between window pixels and the design canvas: 1080 units wide, as tall as the window's aspect makes it.
struct CanvasMetrics {
    // Width of the design canvas in units, whatever the window size.
    static constexpr float kDesignWidth = 1080.0f;
    // The height the layouts were designed for; canvas height / this is the screen factor.
    static constexpr float kDesignHeight = 1920.0f;

    float canvasWidth = kDesignWidth;    // canvas size in units
    float canvasHeight = kDesignHeight;
    int pixelWidth = 1080;               // drawable size in pixels
    int pixelHeight = 1920;
    float pixelsPerUnit = 1.0f;          // drawable pixels per canvas unit

    // Metrics for a drawable of the given pixel size (non-positive sizes count as 1).
    static CanvasMetrics ForPixels(int pixelWidth, int pixelHeight);

    // Canvas height / 1920: how much taller (or shorter) the screen is than the design.
    float ScreenFactor() const { return canvasHeight / kDesignHeight; }

    // A window point in pixels to canvas units; the canvas origin is the window's top-left corner.
    void PixelToCanvas(float px, float py, float& ux, float& uy) const {
        ux = px / pixelsPerUnit;
        uy = py / pixelsPerUnit;
    }
    // A canvas point to pixels.
    void CanvasToPixel(float ux, float uy, float& px, float& py) const {
        px = ux * pixelsPerUnit;
        py = uy * pixelsPerUnit;
    }
};

}  // namespace engine

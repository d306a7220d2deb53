#include "engine/render/CanvasMetrics.h"

namespace engine {

CanvasMetrics CanvasMetrics::ForPixels(int pixelWidth, int pixelHeight) {
    CanvasMetrics m;
    m.pixelWidth = pixelWidth > 0 ? pixelWidth : 1;
    m.pixelHeight = pixelHeight > 0 ? pixelHeight : 1;
    const float w = static_cast<float>(m.pixelWidth), h = static_cast<float>(m.pixelHeight);
    m.canvasWidth = kDesignWidth;
    if (w > h * kWidestAspect) {
        // Wider than any phone or tablet held upright: the widest shape, as tall as the window, centred.
        const float canvasPixels = h * kWidestAspect;
        m.pixelsPerUnit = canvasPixels / kDesignWidth;
        m.canvasHeight = kDesignWidth / kWidestAspect;
        m.offsetX = (w - canvasPixels) * 0.5f;
    } else if (w < h * kTallestAspect) {
        // Taller than the tallest phone: the tallest shape, as wide as the window, centred.
        m.pixelsPerUnit = w / kDesignWidth;
        m.canvasHeight = kDesignWidth / kTallestAspect;
        m.offsetY = (h - m.canvasHeight * m.pixelsPerUnit) * 0.5f;
    } else {
        m.pixelsPerUnit = w / kDesignWidth;
        m.canvasHeight = h / m.pixelsPerUnit;
    }
    return m;
}

}  // namespace engine

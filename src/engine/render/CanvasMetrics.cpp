#include "engine/render/CanvasMetrics.h"

namespace engine {

CanvasMetrics CanvasMetrics::ForPixels(int pixelWidth, int pixelHeight) {
    CanvasMetrics m;
    m.pixelWidth = pixelWidth > 0 ? pixelWidth : 1;
    m.pixelHeight = pixelHeight > 0 ? pixelHeight : 1;
    m.canvasWidth = kDesignWidth;
    m.pixelsPerUnit = static_cast<float>(m.pixelWidth) / kDesignWidth;
    m.canvasHeight = static_cast<float>(m.pixelHeight) / m.pixelsPerUnit;
    return m;
}

}  // namespace engine

#include "engine/web/CanvasFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

CanvasFit CanvasFit::For(double cssWidth, double cssHeight, double pixelRatio) {
    auto positive = [](double v) { return std::isfinite(v) && v > 0 ? v : 1.0; };
    const double w = positive(cssWidth) * positive(pixelRatio);
    const double h = positive(cssHeight) * positive(pixelRatio);
    // One scale for both sides keeps the shape, so the 3:4 ... 9:21 decision is the same as at full size.
    const double shrink = std::min(1.0, kMaxSide / std::max(w, h));
    CanvasFit fit;
    fit.pixelWidth = std::clamp(static_cast<int>(std::lround(w * shrink)), 1, kMaxSide);
    fit.pixelHeight = std::clamp(static_cast<int>(std::lround(h * shrink)), 1, kMaxSide);
    return fit;
}

}  // namespace engine

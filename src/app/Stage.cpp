/*
 * Builds the canvas for a drawable's pixel size and advances the shared main frame loop.
 */
#include "app/Stage.h"

#include "engine/FrameLoop.h"

namespace app {

// Initialisation follows declaration order: the canvas needs the metrics' height, and the pointer
// and hook need its root.
Stage::Stage(int pixelWidth, int pixelHeight)
    : metrics_(engine::CanvasMetrics::ForPixels(pixelWidth, pixelHeight)),
      canvas_(metrics_.canvasHeight),
      pointer_(canvas_.Root()),
      hook_(canvas_.Root()) {}

void Stage::Resize(int pixelWidth, int pixelHeight) {
    metrics_ = engine::CanvasMetrics::ForPixels(pixelWidth, pixelHeight);
    canvas_.SetHeight(metrics_.canvasHeight);
}

void Stage::Frame(double dt) { engine::FrameLoop::Main().Advance(dt); }

}  // namespace app

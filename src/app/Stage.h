#pragma once

#include <memory>

#include "engine/render/CanvasMetrics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UiSystem.h"

namespace app {

// The game's canvas with its pointer input and per-frame ui update, shared by the window loop, the headless
// driver and the preview. The ui tree updates from the main frame loop's listeners.
class Stage {
public:
    // A stage for a drawable of this many pixels.
    Stage(int pixelWidth, int pixelHeight);
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    engine::ui::Canvas& Canvas() { return canvas_; }
    engine::ui::View& Root() { return canvas_.Root(); }
    engine::ui::PointerInput& Pointer() { return pointer_; }
    const engine::CanvasMetrics& Metrics() const { return metrics_; }

    // The drawable changed size: the canvas height follows its aspect.
    void Resize(int pixelWidth, int pixelHeight);
    // Runs one frame of `dt` real seconds: tasks, animators and layout.
    void Frame(double dt);

private:
    engine::CanvasMetrics metrics_;
    engine::ui::Canvas canvas_;
    engine::ui::PointerInput pointer_;
    engine::ui::UiSystem::FrameHook hook_;
};

}  // namespace app

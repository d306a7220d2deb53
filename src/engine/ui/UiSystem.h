#pragma once

#include <cstdint>

#include "engine/FrameLoop.h"
#include "engine/ui/View.h"

namespace engine::ui {

// The per-frame work of a view tree: animators and layout groups of the views active in the hierarchy.
class UiSystem {
public:
    // Runs one frame of `dt` seconds over the tree under `root`: every active animator advances (in tree
    // order), then dirty layout groups lay out, children before their parents. Allocates nothing for a
    // tree that does not change.
    static void Update(View& root, float dt);
    // Lays out every dirty layout group of the tree now.
    static void LayoutAll(View& root);

    // Runs Update on `root` once a frame from a frame loop's listeners, with the frame's scaled time.
    // The tree must outlive the registration (it ends with this object).
    class FrameHook {
    public:
        FrameHook(View& root, FrameLoop& loop = FrameLoop::Main());
        FrameHook(const FrameHook&) = delete;
        FrameHook& operator=(const FrameHook&) = delete;
        ~FrameHook();

    private:
        FrameLoop* loop_;
        std::uint64_t id_;
    };
};

}  // namespace engine::ui

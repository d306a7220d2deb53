#pragma once

#include <functional>

#include "engine/ui/View.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// What the three get-more offers share.
class GetMorePanels {
public:
    // Centres the video mark and the button caption side by side (the mark shrinks to nothing on iOS
    // outside pack B).
    static void LayOutVideoMark(engine::ui::View& mark, engine::ui::View& caption);
    // Wraps an ad callback so it acts only while the panel is still up: a video that arrives after the
    // player closed the offer must not pay into it.
    static std::function<void()> WhileShown(const UIPanel& panel, std::function<void()> call);
};

}  // namespace Out_Module

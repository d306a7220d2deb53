#pragma once

#include <string_view>

#include "core/Enums.h"
#include "engine/ui/Geometry.h"

namespace Out_Module {

// The tutorial's spotlight: the hole the guide panel leaves over what a step points at, and the opening of
// the guide on a step (UIManager's guide operations delegate here; the spotlight is kept in UIManager's members).
class TutorialSpotlight {
public:
    // Remembers the spotlight and opens the guide panel on the step named `guideName`.
    static void Show(PanelType fromPanelType, engine::ui::Vec2 maskWorldPos, engine::ui::Vec2 maskSize,
                     std::string_view guideName);
    // The spotlight's centre; its size goes to `size`.
    static engine::ui::Vec2 Mask(engine::ui::Vec2& size);
};

}  // namespace Out_Module

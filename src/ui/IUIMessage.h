#pragma once

#include <vector>

#include "core/Enums.h"

namespace Out_Module {

// The message contract of a panel: how the panel manager hands it show arguments, messages and hide notices.
class IUIMessage {
public:
    virtual ~IUIMessage() = default;

    // Called each time the panel is shown, after it is active and in front; `args` may be empty.
    virtual void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) = 0;
    // A message from another panel or the game, delivered whether the panel is showing or hidden.
    virtual void SendArgs(PanelType fromPanelType, const std::vector<int>& args) = 0;
    // Called after the panel has been hidden through the panel manager.
    virtual void TriggerPanelHideEvent() = 0;
};

}  // namespace Out_Module

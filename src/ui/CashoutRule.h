#pragma once

#include <vector>

#include "core/Enums.h"

namespace Out_Module {

// The cash-out's entry rule: while it is locked, the cash-out opened to exchange (first argument 1) shows
// its unlock tasks instead. No exchange or withdrawal is ever made either way.
class CashoutRule {
public:
    // The panel to show instead of `panelType` with `args`, or `panelType` itself.
    static PanelType PanelToShow(PanelType panelType, const std::vector<int>& args);
    // The player has unlocked the cash-out (through UIManager's query when one is set, else the record).
    static bool Unlocked();
};

}  // namespace Out_Module

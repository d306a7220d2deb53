#pragma once

#include "engine/ui/View.h"
#include "ui/RulesHelpPanel.h"

namespace Out_Module {

// The money box's rules; it only closes itself.
class Pop_PigHelpPanel : public RulesHelpPanel {
public:
    explicit Pop_PigHelpPanel(engine::ui::View& root);
};

}  // namespace Out_Module

#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/RulesHelpPanel.h"

namespace Out_Module {

// The friends help panel: the title and the rule of friend coins.
class Pop_FriendHelpPanel : public RulesHelpPanel {
public:
    explicit Pop_FriendHelpPanel(engine::ui::View& root);

    // The title and the rule, and the second way out's caption.
    void SetContent() override;

    // A second way out, under the rule, where a thumb reaches it.
    engine::ui::Button& continueButton;
    engine::ui::Text& textContinue;
};

}  // namespace Out_Module

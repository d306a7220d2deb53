#pragma once

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// The friends help panel: the title and the rule of friend coins.
class Pop_FriendHelpPanel : public UIPanel, public IUIMessage, public ILanguage {
public:
    explicit Pop_FriendHelpPanel(engine::ui::View& root);

    void SendPanelShowArgs(PanelType, const std::vector<int>&) override {}
    void SendArgs(PanelType, const std::vector<int>&) override {}
    void TriggerPanelHideEvent() override {}
    void SetContent() override;

    engine::ui::Button& closeButton;
    engine::ui::Text& textTitle;
    engine::ui::Text& textRule;
    // A second way out, under the rule, where a thumb reaches it.
    engine::ui::Button& continueButton;
    engine::ui::Text& textContinue;
};

}  // namespace Out_Module

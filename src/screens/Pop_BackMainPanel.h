#pragma once

#include <vector>

#include "core/Enums.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// Asks whether to abandon the running play (the main menu's back button). Every close resumes the play;
// leaving then tells the game panel to end it and go home.
class Pop_BackMainPanel : public UIPanel, public IUIMessage, public ILanguage {
public:
    explicit Pop_BackMainPanel(engine::ui::View& root);

    // Panel protocol.
    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void SendArgs(PanelType, const std::vector<int>&) override {}
    // Resumes the play: [0] to the game panel.
    void TriggerPanelHideEvent() override;
    void SetContent() override;

    void OnLeaveButtonClick();
    void OnStayButtonClick();

    engine::ui::Button& closeButton;
    engine::ui::Button& leaveButton;
    engine::ui::Button& stayButton;
    engine::ui::Text& textTitle;
    engine::ui::Text& textTip;
    engine::ui::Text& textLeave;
    engine::ui::Text& textStay;
};

}  // namespace Out_Module

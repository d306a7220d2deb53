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

// Explains the bingo lines with a small picture of each kind (row, column, diagonal, four corners); opened
// from the main panel and from the play, which resumes when it closes.
class Pop_HelpPanel : public UIPanel, public IUIMessage, public ILanguage {
public:
    explicit Pop_HelpPanel(engine::ui::View& root);

    // Panel protocol.
    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void SendArgs(PanelType, const std::vector<int>&) override {}
    // Tells the opener (an empty message).
    void TriggerPanelHideEvent() override;
    void SetContent() override;

    void OnCloseClick();

    engine::ui::Button& closeButton;
    engine::ui::Button& okButton;
    PanelType fromPanelType = PanelType::System;
    engine::ui::Text& textTitle;
    engine::ui::Text& textTip;
    engine::ui::Text& textBingo1;
    engine::ui::Text& textBingo2;
    engine::ui::Text& textBingo3;
    engine::ui::Text& textBingo4;
    engine::ui::Text& textOk;
};

}  // namespace Out_Module

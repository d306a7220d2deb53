#pragma once

#include <vector>

#include "engine/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// The lucky spin's rules (opened with [0]) or the prize terms the settings panel opens (with [1]), in a
// scrolling box. It only closes itself.
class Pop_DrawPhoneHelpPanel : public UIPanel, public IUIMessage, public ILanguage {
public:
    // Name of the re-layout task on the panel's runner.
    static constexpr const char* RelayoutTaskName = "Relayout";

    explicit Pop_DrawPhoneHelpPanel(engine::ui::View& root);

    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void SendArgs(PanelType, const std::vector<int>&) override {}
    void TriggerPanelHideEvent() override {}
    void SetContent() override {}

    // The height a text needs at its width, estimated from its length and font size.
    static float FitHeight(const engine::ui::Text& text, float width);

    engine::ui::View& titleRect;
    engine::ui::Button& closeButton;
    engine::ui::View& maskRect;
    engine::ui::ScrollView& scrollRect;
    engine::ui::Text& textTitle;
    engine::ui::Text& textRule;
    engine::ui::Text& textOtherRule;

private:
    // Sizes the two texts, lays the content out again over two frames and scrolls to the top.
    engine::Task Relayout();
};

}  // namespace Out_Module

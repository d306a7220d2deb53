#pragma once

#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// The cash-out rules as a list: one text per line of the localised rules, a numbered line with a badge.
class Pop_CashoutHelpPanel : public UIPanel, public IUIMessage, public ILanguage {
public:
    explicit Pop_CashoutHelpPanel(engine::ui::View& root);

    // Panel protocol.
    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void SendArgs(PanelType, const std::vector<int>&) override {}
    void TriggerPanelHideEvent() override {}
    void SetContent() override;

    // Lays out the rules of one text (lines split at "\n"): a line that starts with a digit shows a badge with
    // that digit and the text after the digit and its separator; other lines show no badge.
    void ShowRules(const std::string& rules);
    // How many lines a text of this size needs in a box this wide, estimated from its characters.
    static int EstimateLines(const std::string& text, float fontSize, float width);

    // The fields of the panel, bound to the template's views.
    engine::ui::Button& closeButton;
    engine::ui::Text& oneRule;
    engine::ui::View& all_rules_content;
    engine::ui::ScrollView& all_rulesScorllrect;
    std::vector<engine::ui::Text*> all_rules;
    engine::ui::Text& textTitle;

private:
    engine::Task RefreshLayout();
};

}  // namespace Out_Module

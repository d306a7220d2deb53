#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "core/LanguageEnums.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// A help pop-up that shows a title and a rule and only closes itself: the money box's rules and the friends'
// help are each one of these with their own template and texts.
class RulesHelpPanel : public UIPanel, public IUIMessage, public ILanguage {
public:
    // Where the panel's template keeps its views and which texts fill them.
    struct Layout {
        std::string_view closePath;
        std::string_view titlePath;
        std::string_view rulePath;
        LanguageAreaEnum title;
        LanguageAreaEnum rule;
    };

    RulesHelpPanel(PanelType type, engine::ui::View& root, const Layout& layout);

    void SendPanelShowArgs(PanelType, const std::vector<int>&) override {}
    void SendArgs(PanelType, const std::vector<int>&) override {}
    void TriggerPanelHideEvent() override {}
    // Fills the title and the rule in the current language.
    void SetContent() override;

    engine::ui::Button& closeButton;
    engine::ui::Text& textTitle;
    engine::ui::Text& textRule;

protected:
    // Closes the panel (the close button; a derived panel's other ways out).
    void Close();

private:
    LanguageAreaEnum titleArea_;
    LanguageAreaEnum ruleArea_;
};

}  // namespace Out_Module

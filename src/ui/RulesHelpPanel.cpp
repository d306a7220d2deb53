/*
 * Binds its views on construction and keeps the two text keys, which SetContent later looks up in
 * the current language. Both texts stay as they are until SetContent runs again.
 */
#include "ui/RulesHelpPanel.h"

#include "ui/ButtonClickEvents.h"
#include "ui/LanguageManager.h"
#include "ui/UIManager.h"

namespace Out_Module {

RulesHelpPanel::RulesHelpPanel(PanelType type, engine::ui::View& root, const Layout& layout)
    : UIPanel(type, root),
      VX_BIND(closeButton, layout.closePath),
      VX_BIND(textTitle, layout.titlePath),
      VX_BIND(textRule, layout.rulePath),
      titleArea_(layout.title),
      ruleArea_(layout.rule) {
    // The handler captures this, so it must not run after the panel is destroyed.
    ButtonClickEvents::AddClickEvent(closeButton, [this] { Close(); });
}

void RulesHelpPanel::SetContent() {
    textTitle.SetText(LanguageManager::GetMultiLanguageByArea(titleArea_));
    textRule.SetText(LanguageManager::GetMultiLanguageByArea(ruleArea_));
}

void RulesHelpPanel::Close() { UIManager::HidePanel(Root()); }

}  // namespace Out_Module

/*
 * Fills the pig help window with its localized title and rule text. It keeps no state of its own:
 * SetContent can run again at any time, and the close button simply hides the panel.
 */
#include "rewards/Pop_PigHelpPanel.h"

#include "rewards/PanelTexts.h"
#include "ui/ButtonClickEvents.h"
#include "ui/UIManager.h"

namespace Out_Module {

Pop_PigHelpPanel::Pop_PigHelpPanel(engine::ui::View& root)
    : UIPanel(PanelType::PigHelpPanel, root),
      VX_BIND(closeButton, "Plate/Close"),
      VX_BIND(textTitle, "Plate/Title/Text"),
      VX_BIND(textRule, "Plate/Rule") {
    ButtonClickEvents::AddClickEvent(closeButton, [this] { UIManager::HidePanel(Root()); });
}

void Pop_PigHelpPanel::SetContent() {
    textTitle.SetText(Localized(LanguageAreaEnum::RULES));
    textRule.SetText(Localized(LanguageAreaEnum::PigHelp_Rule));
}

}  // namespace Out_Module

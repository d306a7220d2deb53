#include "online/Pop_FriendHelpPanel.h"

#include "ui/ButtonClickEvents.h"
#include "ui/LanguageManager.h"
#include "ui/UIManager.h"

namespace Out_Module {

Pop_FriendHelpPanel::Pop_FriendHelpPanel(engine::ui::View& root)
    : UIPanel(PanelType::FriendHelpPanel, root),
      VX_BIND(closeButton, "Card/Close"),
      VX_BIND(textTitle, "Card/Title"),
      VX_BIND(textRule, "Card/Rule"),
      VX_BIND(continueButton, "Card/Continue"),
      VX_BIND(textContinue, "Card/Continue/Text") {
    ButtonClickEvents::AddClickEvent(closeButton, [this] { UIManager::HidePanel(Root()); });
    ButtonClickEvents::AddClickEvent(continueButton, [this] { UIManager::HidePanel(Root()); });
}

void Pop_FriendHelpPanel::SetContent() {
    textTitle.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::Friend_Help));
    textRule.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::FriendHelp_Rule));
    textContinue.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::CONTINUE));
}

}  // namespace Out_Module

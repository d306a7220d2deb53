/*
 * Extends the shared rules panel with a second button that closes it; the base class gets the view
 * paths and text keys for the close button, title and rule.
 */
#include "online/Pop_FriendHelpPanel.h"

#include "ui/ButtonClickEvents.h"
#include "ui/LanguageManager.h"

namespace Out_Module {

Pop_FriendHelpPanel::Pop_FriendHelpPanel(engine::ui::View& root)
    : RulesHelpPanel(PanelType::FriendHelpPanel, root,
                     {"Card/Close", "Card/Title", "Card/Rule", LanguageAreaEnum::Friend_Help,
                      LanguageAreaEnum::FriendHelp_Rule}),
      VX_BIND(continueButton, "Card/Continue"),
      VX_BIND(textContinue, "Card/Continue/Text") {
    ButtonClickEvents::AddClickEvent(continueButton, [this] { Close(); });
}

void Pop_FriendHelpPanel::SetContent() {
    // The base fills the title and rule; only the added caption is set here.
    RulesHelpPanel::SetContent();
    textContinue.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::CONTINUE));
}

}  // namespace Out_Module

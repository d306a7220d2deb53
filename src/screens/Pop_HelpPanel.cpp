/*
 * Shows a page of localized help texts and remembers who opened it. SendPanelShowArgs stores the
 * opener, both buttons lead to HidePanel, and TriggerPanelHideEvent uses the stored opener to
 * report that the page has gone.
 */
#include "screens/Pop_HelpPanel.h"

#include "ui/AudioManager.h"
#include "ui/ButtonClickEvents.h"
#include "ui/LanguageManager.h"
#include "ui/UIManager.h"

namespace Out_Module {

Pop_HelpPanel::Pop_HelpPanel(engine::ui::View& root)
    : UIPanel(PanelType::HelpPanel, root),
      VX_BIND(closeButton, "Plate/Close"),
      VX_BIND(okButton, "Plate/Ok"),
      VX_BIND(textTitle, "Plate/Title/Text"),
      VX_BIND(textTip, "Plate/Tip"),
      VX_BIND(textBingo1, "Plate/Bingo1/Text"),
      VX_BIND(textBingo2, "Plate/Bingo2/Text"),
      VX_BIND(textBingo3, "Plate/Bingo3/Text"),
      VX_BIND(textBingo4, "Plate/Bingo4/Text"),
      VX_BIND(textOk, "Plate/Ok/Text") {
    ButtonClickEvents::AddClickEvent(closeButton, [this] { OnCloseClick(); });
    // OK and the close button share one handler, so the opener cannot tell which of them was
    // pressed.
    ButtonClickEvents::AddClickEvent(okButton, [this] { OnCloseClick(); });
}

void Pop_HelpPanel::SetContent() {
    textTitle.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::GameHelp_Title));
    textTip.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::GameHelp_Tip));
    textBingo1.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::GameHelp_Bingo1));
    textBingo2.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::GameHelp_Bingo2));
    textBingo3.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::GameHelp_Bingo3));
    textBingo4.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::GameHelp_Bingo4));
    textOk.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::OK));
}

void Pop_HelpPanel::SendPanelShowArgs(PanelType from, const std::vector<int>&) {
    // Has to be stored on each show, since the panel can be opened from more than one place and
    // the hide message goes to whatever is kept here. The arguments are ignored.
    fromPanelType = from;
    AudioManager::PlayOneShot(AudioPlayArea::WindowShow);
}

void Pop_HelpPanel::OnCloseClick() { UIManager::HidePanel(Root()); }

void Pop_HelpPanel::TriggerPanelHideEvent() { UIManager::SendMessageToPanel(PanelType::HelpPanel, fromPanelType, {}); }

}  // namespace Out_Module

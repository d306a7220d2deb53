/*
 * Drives a confirmation pop-up whose two outcomes travel to the game panel as one-number messages.
 * The stay and close buttons just hide the panel, and the hide event sends 0. Leaving hides it as
 * well, so the game panel gets 0 and then 1. Captions come from the language manager in
 * SetContent.
 */
#include "screens/Pop_BackMainPanel.h"

#include "ui/AudioManager.h"
#include "ui/ButtonClickEvents.h"
#include "ui/LanguageManager.h"
#include "ui/UIManager.h"

namespace Out_Module {

Pop_BackMainPanel::Pop_BackMainPanel(engine::ui::View& root)
    : UIPanel(PanelType::BackToMainPanel, root),
      VX_BIND(closeButton, "Plate/Close"),
      VX_BIND(leaveButton, "Plate/Leave"),
      VX_BIND(stayButton, "Plate/Stay"),
      VX_BIND(textTitle, "Plate/Title/Text"),
      VX_BIND(textTip, "Plate/Tip"),
      VX_BIND(textLeave, "Plate/Leave/Text"),
      VX_BIND(textStay, "Plate/Stay/Text") {
    ButtonClickEvents::AddClickEvent(leaveButton, [this] { OnLeaveButtonClick(); });
    ButtonClickEvents::AddClickEvent(stayButton, [this] { OnStayButtonClick(); });
    // Closing counts as staying, so dismissing the pop-up this way does not end the play.
    ButtonClickEvents::AddClickEvent(closeButton, [this] { OnStayButtonClick(); });
}

void Pop_BackMainPanel::SetContent() {
    textTitle.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::Back_Title));
    textTip.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::Back_Tip));
    textLeave.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::Back_LEAVE));
    textStay.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::Back_STAY));
}

void Pop_BackMainPanel::SendPanelShowArgs(PanelType, const std::vector<int>&) {
    AudioManager::PlayOneShot(AudioPlayArea::WindowShow);
}

void Pop_BackMainPanel::OnLeaveButtonClick() {
    // Hiding resumes the play first; the leave message then ends it.
    UIManager::HidePanel(Root());
    UIManager::SendMessageToPanel(PanelType::BackToMainPanel, PanelType::GamePanel, {1});
}

void Pop_BackMainPanel::OnStayButtonClick() { UIManager::HidePanel(Root()); }

// Sends the resume from the hide event, not from a button handler, so the stay, close and leave
// paths share it.
void Pop_BackMainPanel::TriggerPanelHideEvent() {
    UIManager::SendMessageToPanel(PanelType::BackToMainPanel, PanelType::GamePanel, {0});
}

}  // namespace Out_Module

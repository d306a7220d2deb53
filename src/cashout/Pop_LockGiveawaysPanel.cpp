#include "cashout/Pop_LockGiveawaysPanel.h"

#include <string>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/ExtensionManager.h"
#include "ui/ButtonClickEvents.h"
#include "ui/LanguageManager.h"
#include "ui/UIManager.h"

namespace Out_Module {

Pop_LockGiveawaysPanel::Pop_LockGiveawaysPanel(engine::ui::View& root)
    : UIPanel(PanelType::LockGiveawaysPanel, root),
      VX_BIND(closeButton, "Window/Close"),
      VX_BIND(progressSlider, "Window/Bar"),
      VX_BIND(progressText, "Window/Bar/Progress"),
      VX_BIND(textTitle, "Window/Title"),
      VX_BIND(textTip, "Window/Tip") {
    ButtonClickEvents::AddClickEvent(closeButton, [this] { UIManager::HidePanel(Root()); });
}

void Pop_LockGiveawaysPanel::SetContent() {
    textTitle.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::LockGiveaways_Title));
    textTip.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::LockGiveaways_Tip));
}

void Pop_LockGiveawaysPanel::SendPanelShowArgs(PanelType from, const std::vector<int>&) {
    fromPanelType = from;
    const int played = GameManager::SaveData().totalCardNum;
    progressSlider.SetRange(0.0f, 1.0f);
    progressSlider.SetValue(static_cast<float>(played) / static_cast<float>(NeedCardNum));
    progressText.SetText(ExtensionManager::GetTokenShowString(played) + "/" + ExtensionManager::GetTokenShowString(NeedCardNum));
}

void Pop_LockGiveawaysPanel::TriggerPanelHideEvent() {
    // System stands for no opening panel to answer, and it is also the field's initial value.
    if (fromPanelType != PanelType::System) UIManager::SendMessageToPanel(PanelType::LockGiveawaysPanel, fromPanelType, {});
}

}  // namespace Out_Module

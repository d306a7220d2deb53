/*
 * Gives one key for a rewarded video and reports back to the game panel when it closes. Showing
 * the panel resets the click count, and each press of the video button raises it and passes it on
 * with the request. Both video callbacks and both decline buttons end in HidePanel, so the message
 * to the game panel is sent from the hide event and not from each path.
 */
#include "rewards/Pop_GetMoreKeyPanel.h"

#include "ads/AdsManager.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "rewards/GetMorePanels.h"
#include "ui/ButtonClickEvents.h"
#include "ui/LanguageManager.h"
#include "ui/UIManager.h"

namespace Out_Module {

Pop_GetMoreKeyPanel::Pop_GetMoreKeyPanel(engine::ui::View& root)
    : UIPanel(PanelType::GetMoreKeyPanel, root),
      VX_BIND(closeButton, "Content/Close"),
      VX_BIND(nothanksButton, "Content/NoThanks"),
      VX_BIND(textNothanks, "Content/NoThanks/Text"),
      VX_BIND(adButton, "Content/Watch"),
      VX_BIND(rectAd_icon, "Content/Watch/Ad"),
      VX_BIND(textTitle, "Content/Title/Text"),
      VX_BIND(textTip, "Content/Tip"),
      VX_BIND(textFree, "Content/Watch/Text") {
    ButtonClickEvents::AddClickEvent(adButton, [this] { OnAdButtonClick(); });
    ButtonClickEvents::AddClickEvent(closeButton, [this] { OnCloseButtonClick(); });
    ButtonClickEvents::AddClickEvent(nothanksButton, [this] { OnCloseButtonClick(); });
}

void Pop_GetMoreKeyPanel::SetContent() {
    textNothanks.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::No_Thanks));
    textTitle.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::GetMoreKeys_Title));
    textTip.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::GetMoreKeys_Tip));
    textFree.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::FREE));
}

void Pop_GetMoreKeyPanel::SendPanelShowArgs(PanelType, const std::vector<int>&) {
    // Clicks are counted per showing: the first press passes 1 with the request, a second press in
    // the same showing passes 2.
    clickAdTime = 0;
    GetMorePanels::LayOutVideoMark(rectAd_icon, textFree.Owner());
}

void Pop_GetMoreKeyPanel::OnAdButtonClick() {
    ++clickAdTime;
    if (!AdsManager::_instance) {
        engine::Log::Error("no ad manager: no key can be had");
        return;
    }
    const auto earned = [this] {
        // The key must be added before the panel hides, because hiding messages the game panel,
        // which looks at the keys held. With two keys beforehand, it then finds three.
        GameManager::AddReward(Reward::Key, 1, true);
        UIManager::Fly_Reward(Reward::Key, 1, Root().WorldPosition());
        UIManager::HidePanel(Root());
    };
    AdsManager::_instance->ShowRewardVideo(GetMorePanels::WhileShown(*this, earned), clickAdTime, "获得更多钥匙",
                                           GetMorePanels::WhileShown(*this, [this] { UIManager::HidePanel(Root()); }),
                                           &Root());
}

void Pop_GetMoreKeyPanel::OnCloseButtonClick() { UIManager::HidePanel(Root()); }

void Pop_GetMoreKeyPanel::TriggerPanelHideEvent() {
    // The message carries no arguments, so it does not say whether a key was earned or the offer
    // declined.
    UIManager::SendMessageToPanel(PanelType::GetMoreKeyPanel, PanelType::GamePanel, {});
}

}  // namespace Out_Module

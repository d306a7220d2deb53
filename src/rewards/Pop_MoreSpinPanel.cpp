/*
 * Offers the wheel's player another spin for a rewarded video. Both ways out end in Answer, which
 * hides the panel and sends the wheel a single number: 1 from the video's callback, 0 from the
 * cross or the decline button. The wheel waits for this report before it goes on.
 */
#include "rewards/Pop_MoreSpinPanel.h"

#include "ads/AdsManager.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "rewards/GetMorePanels.h"
#include "ui/AudioManager.h"
#include "ui/ButtonClickEvents.h"
#include "ui/LanguageManager.h"
#include "ui/UIManager.h"

namespace Out_Module {

Pop_MoreSpinPanel::Pop_MoreSpinPanel(engine::ui::View& root)
    : UIPanel(PanelType::MoreSpinPanel, root),
      VX_BIND(closeButton, "Content/Close"),
      VX_BIND(nothanksButton, "Content/NoThanks"),
      VX_BIND(textNothanks, "Content/NoThanks/Text"),
      VX_BIND(spinButton, "Content/Spin"),
      VX_BIND(textTitle, "Content/Title/Text"),
      VX_BIND(textSpin, "Content/Spin/Text"),
      VX_BIND(rectAd_icon, "Content/Spin/Ad") {
    ButtonClickEvents::AddClickEvent(spinButton, [this] { OnSpinButtonClick(); });
    ButtonClickEvents::AddClickEvent(closeButton, [this] { OnCloseButtonClick(); });
    ButtonClickEvents::AddClickEvent(nothanksButton, [this] { OnCloseButtonClick(); });
    GetMorePanels::LayOutVideoMark(rectAd_icon, textSpin.Owner());
}

void Pop_MoreSpinPanel::SetContent() {
    textNothanks.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::No_Thanks));
    textTitle.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::GetMoreSpin_Title));
    textSpin.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::Spin));
}

void Pop_MoreSpinPanel::SendPanelShowArgs(PanelType, const std::vector<int>&) {
    AudioManager::PlayOneShot(AudioPlayArea::WindowShow);
}

void Pop_MoreSpinPanel::OnSpinButtonClick() {
    // Without ads the panel stays up, and closing it still sends the wheel its 0.
    if (!AdsManager::_instance) {
        engine::Log::Error("no ad manager: the spin cannot be given back");
        return;
    }
    AdsManager::_instance->ShowRewardVideo(GetMorePanels::WhileShown(*this, [this] { Answer(1); }), 0, "再次转动转盘", {},
                                           &Root());
}

void Pop_MoreSpinPanel::OnCloseButtonClick() { Answer(0); }

void Pop_MoreSpinPanel::Answer(int spinAgain) {
    UIManager::HidePanel(Root());
    // The wheel adds 1 to its spins owed for a 1 and then takes one off for either answer: from 1
    // owed, a 1 leads to 2 and back to 1, so it spins again, while a 0 leaves none and it closes.
    UIManager::SendMessageToPanel(PanelType::MoreSpinPanel, PanelType::WheelPanel, {spinAgain});
}

}  // namespace Out_Module

#pragma once

#include <vector>

#include "core/Enums.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// The invitation-reward panel: shows one reward a friend's joining earned and claims it from the game service
// (the service credits it; the game only stores the balance the reply gives). Rewards still waiting follow.
class InviteOk : public UIPanel, public IUIMessage, public ILanguage {
public:
    explicit InviteOk(engine::ui::View& root);

    // Shown with [reward kind, amount].
    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void SendArgs(PanelType, const std::vector<int>&) override {}
    // Tells the friends panel, then offers the next waiting reward after a claim that went through.
    void TriggerPanelHideEvent() override;
    void SetContent() override;

    void BeforeShowAnimation(const std::vector<int>& args);
    // Claims the reward from the service, with the connecting overlay.
    void GetReward();
    void OnGetRewardCallback();
    void OnGetRewardErrorCallback();
    // Leaves without claiming; the reward waits for the next visit of the friends panel.
    void OnCloseButtonClick();

    engine::ui::Image& reward_iconImage;
    engine::ui::Text& reward_numText;
    engine::ui::Button& double_rewardButton;
    engine::ui::Button& single_rewardButton;
    engine::ui::View& adGo;
    // Lets a player leave when the claim cannot be made (no network, or the service refuses it).
    engine::ui::Button& closeButton;
    Reward invite_ok_reward_type = Reward::Empty;
    int invite_ok_reward_num = 0;
    engine::ui::Text& textTip;
    engine::ui::Text& textClaim;
    engine::ui::Text& textTitle;

private:
    bool claiming_ = false;
    bool claimed_ = false;
};

}  // namespace Out_Module

#pragma once

#include <vector>

#include "core/Enums.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// How far the player is from opening the prize giveaways: cards played out of the 5 needed. The giveaways
// lock is cleared at every launch, so nothing opens this panel today; it is kept for the lock's return.
class Pop_LockGiveawaysPanel : public UIPanel, public IUIMessage, public ILanguage {
public:
    // Cards to play before the giveaways open.
    static constexpr int NeedCardNum = 5;

    explicit Pop_LockGiveawaysPanel(engine::ui::View& root);

    // Panel protocol.
    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void SendArgs(PanelType, const std::vector<int>&) override {}
    void TriggerPanelHideEvent() override;
    void SetContent() override;

    // The fields of the panel, bound to the template's views.
    engine::ui::Button& closeButton;
    engine::ui::Slider& progressSlider;
    engine::ui::Text& progressText;
    engine::ui::Text& textTitle;
    engine::ui::Text& textTip;
    PanelType fromPanelType = PanelType::System;
};

}  // namespace Out_Module

#pragma once

#include <vector>

#include "core/Enums.h"
#include "engine/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// The money box (piggy bank): after a game it offers the cash collected for the box and saves it behind an
// interstitial with a count-up; once full it can be emptied into the shown cash after one of its two tasks
// (5 ads or 25 cards while full). The main menu's pig button opens it to look.
class Pop_MoneyBoxPanel : public UIPanel, public IUIMessage, public ILanguage {
public:
    // Name of the count-up task on the panel's runner.
    static constexpr const char* CountUpTaskName = "SaveCountUp";

    explicit Pop_MoneyBoxPanel(engine::ui::View& root);

    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void SendArgs(PanelType, const std::vector<int>&) override {}
    void TriggerPanelHideEvent() override;
    void SetContent() override;

    void OnSaveClick();
    void OnCashoutClick();
    void OnHelpClick();
    void OnCloseClick();

    engine::ui::View& titleGo;
    engine::ui::Button& helpButton;
    engine::ui::Button& closeButton;
    engine::ui::View& pigRect;
    engine::ui::Slider& progressSlider;
    engine::ui::Text& progressText;
    engine::ui::Text& add_cashText;
    engine::ui::Button& saveButton;
    engine::ui::Button& cashoutButton;
    PanelType fromPanelType = PanelType::System;
    // Cash offered for saving in this showing, -1 for none.
    int addCash = -1;
    engine::ui::Text& textTitle;
    engine::ui::Text& textSave;
    engine::ui::Text& textCashout;

private:
    // After the interstitial's callback: pays the offer into the box and counts the bar up.
    void OnSaveAdCallback();
    engine::Task CountUp(int origin);
};

}  // namespace Out_Module

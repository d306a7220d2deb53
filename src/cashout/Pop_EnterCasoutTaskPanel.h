#pragma once

#include <vector>

#include "core/Enums.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "core/LanguageEnums.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// Two tasks with progress bars and one button. Opened for the withdraw page while it is locked (100 ads and
// 7 active days unlock it for good), and by the money box, whose two tasks it only shows.
class Pop_EnterCasoutTaskPanel : public UIPanel, public IUIMessage, public ILanguage {
public:
    // Ads and active days that unlock the withdraw page.
    static constexpr int NeedAdTimes = 100;
    static constexpr int NeedActiveDays = 7;

    explicit Pop_EnterCasoutTaskPanel(engine::ui::View& root);

    // Panel protocol.
    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void SendArgs(PanelType, const std::vector<int>&) override {}
    void TriggerPanelHideEvent() override;
    void SetContent() override;

    // Button handlers.
    void OnCashoutButtonClick();
    void OnCloseButtonClick();

    // The fields of the panel, bound to the template's views.
    engine::ui::Image& imageTop;
    engine::ui::Text& cashText;
    engine::ui::Button& closeButton;
    engine::ui::Text& first_task_des;
    engine::ui::Slider& first_taskSlider;
    engine::ui::Text& first_task_progressText;
    engine::ui::Text& second_task_des;
    engine::ui::Slider& second_taskSlider;
    engine::ui::Text& second_task_progressText;
    engine::ui::Text& textTip;
    engine::ui::Button& cashoutButton;
    PanelType fromPanelType = PanelType::System;
    engine::ui::Text& textCashout;

private:
    // Fills the balance, both task rows and the tip for the opener (other openers keep what is shown).
    void FillRows();
    // Fills one task row: its bar (count / target within 0 … 1), "count/target" and its description.
    static void ShowTask(engine::ui::Slider& bar, engine::ui::Text& progress, engine::ui::Text& description, int count,
                         int target, LanguageAreaEnum text);
    static bool Full(const engine::ui::Slider& bar);
};

}  // namespace Out_Module

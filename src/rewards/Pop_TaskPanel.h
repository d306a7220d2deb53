#pragma once

#include <vector>

#include "core/Enums.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "rewards/TaskItem.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// The daily tasks: one row per shown task with its progress, and a claim that hands the reward to the
// slots panel (gold, cash, cards) or the single reward panel (everything else).
class Pop_TaskPanel : public UIPanel, public IUIMessage, public ILanguage {
public:
    explicit Pop_TaskPanel(engine::ui::View& root);

    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    // The claim panels' reports need nothing here.
    void SendArgs(PanelType, const std::vector<int>&) override {}
    void TriggerPanelHideEvent() override;
    void SetContent() override;

    engine::ui::Button& closeButton;
    // The row template, also the first row.
    TaskItem& single_taskItem;
    // Every row made so far, the template first; grows on demand and never shrinks.
    std::vector<TaskItem*> all_taskItems;
    PanelType fromPanelType = PanelType::System;
    engine::ui::Text& textTitle;

private:
    // Registers a row's views for scripts and tests ("all_taskItems[1].completeButton").
    void RegisterRow(int index, TaskItem& row);
};

}  // namespace Out_Module

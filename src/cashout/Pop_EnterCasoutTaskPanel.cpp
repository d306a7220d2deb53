#include "cashout/Pop_EnterCasoutTaskPanel.h"

#include <string>

#include "config/ConfigManager.h"
#include "core/ExtensionManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/Log.h"
#include "ui/ButtonClickEvents.h"
#include "ui/LanguageManager.h"
#include "ui/SpriteManager.h"
#include "ui/UIManager.h"

namespace Out_Module {

namespace {

const std::string& Text(LanguageAreaEnum area) { return LanguageManager::GetMultiLanguageByArea(area); }

// The amount is formatted into the localised money text, so the translation decides where the
// symbol stands.
std::string MoneyText(int cash) {
    return LanguageManager::Format(Text(LanguageAreaEnum::Money_Symbol), ExtensionManager::GetCashShowString(cash, false));
}

}  // namespace

Pop_EnterCasoutTaskPanel::Pop_EnterCasoutTaskPanel(engine::ui::View& root)
    : UIPanel(PanelType::EnterCashoutTaskPanel, root),
      VX_BIND(imageTop, "Window/Top"),
      VX_BIND(cashText, "Window/Balance/Num"),
      VX_BIND(closeButton, "Window/Close"),
      VX_BIND(first_task_des, "Window/Task1/Des"),
      VX_BIND(first_taskSlider, "Window/Task1/Bar"),
      VX_BIND(first_task_progressText, "Window/Task1/Bar/Progress"),
      VX_BIND(second_task_des, "Window/Task2/Des"),
      VX_BIND(second_taskSlider, "Window/Task2/Bar"),
      VX_BIND(second_task_progressText, "Window/Task2/Bar/Progress"),
      VX_BIND(textTip, "Window/Tip"),
      VX_BIND(cashoutButton, "Window/Cashout"),
      VX_BIND(textCashout, "Window/Cashout/Text") {
    // Both handlers capture this, so the panel has to live as long as its buttons can still be
    // clicked.
    ButtonClickEvents::AddClickEvent(closeButton, [this] { OnCloseButtonClick(); });
    ButtonClickEvents::AddClickEvent(cashoutButton, [this] { OnCashoutButtonClick(); });
    // The picture name depends on the country's pay name and is chosen once, here; SetContent does
    // not choose it again.
    SpriteManager::SetImage(imageTop, SpriteManager::GetSprite(SpriteAtlas_Name::EnterCashoutTask,
                                                               "cash_title_" + LanguageManager::GetDifferentCountryPayName()));
}

// Only the button caption is set here. The task descriptions and the tip get their language text
// in FillRows.
void Pop_EnterCasoutTaskPanel::SetContent() { textCashout.SetText(Text(LanguageAreaEnum::CASH_OUT)); }

void Pop_EnterCasoutTaskPanel::ShowTask(engine::ui::Slider& bar, engine::ui::Text& progress, engine::ui::Text& description,
                                        int count, int target, LanguageAreaEnum text) {
    bar.SetRange(0.0f, 1.0f);
    bar.SetValue(static_cast<float>(count) / static_cast<float>(target));
    progress.SetText(ExtensionManager::GetTokenShowString(count) + "/" + ExtensionManager::GetTokenShowString(target));
    description.SetText(Text(text));
}

// Valid only after ShowTask has set the range and value. A count equal to its target divides to
// exactly 1, so 7 of 7 days is full and 6 of 7 is not.
bool Pop_EnterCasoutTaskPanel::Full(const engine::ui::Slider& bar) { return bar.Value() >= bar.MaxValue(); }

void Pop_EnterCasoutTaskPanel::SendPanelShowArgs(PanelType from, const std::vector<int>&) {
    // Must be stored before FillRows, which branches on it; the click handler reads it again
    // later.
    fromPanelType = from;
    FillRows();
}

void Pop_EnterCasoutTaskPanel::FillRows() {
    const auto& d = GameManager::SaveData();
    if (fromPanelType == PanelType::System) {
        cashText.SetText(MoneyText(GameManager::GetShowCashValue()));
        ShowTask(first_taskSlider, first_task_progressText, first_task_des, d.totalAdTimes, NeedAdTimes,
                 LanguageAreaEnum::EnterCashoutTask_Task1);
        ShowTask(second_taskSlider, second_task_progressText, second_task_des, d.activeDay, NeedActiveDays,
                 LanguageAreaEnum::EnterCashoutTask_Task2);
        textTip.SetText(Text(LanguageAreaEnum::CashoutTask_CashPanelTip));
    } else if (fromPanelType == PanelType::MoneyBoxPanel) {
        cashText.SetText(MoneyText(d.cash_moneyBox));
        ShowTask(first_taskSlider, first_task_progressText, first_task_des, d.pig_totalAdTimes,
                 ConfigManager::Pig_Task_NeedAdTimes, LanguageAreaEnum::PigCashoutTask_Task1);
        ShowTask(second_taskSlider, second_task_progressText, second_task_des, d.pig_totalPlayCard,
                 ConfigManager::Pig_Task_NeedCardNum, LanguageAreaEnum::PigCashoutTask_Task2);
        textTip.SetText(Text(LanguageAreaEnum::CashoutTask_PigTip));
    }
}

void Pop_EnterCasoutTaskPanel::OnCashoutButtonClick() {
    // The counts may have grown while the panel was up (an ad watched behind it): judge the current ones.
    FillRows();
    // Both rows have to be full: 100 ads with 6 active days still ends here, with the panel left
    // open.
    if (!Full(first_taskSlider) || !Full(second_taskSlider)) {
        if (GameManager::Instance) GameManager::Instance->ShowTip(Text(LanguageAreaEnum::Tip_EnterCashoutTask), 1.0f);
        return;
    }
    // Closes the panel for either opener, before the cash-out screen is asked for.
    UIManager::HidePanel(Root());
    if (fromPanelType != PanelType::System) {
        engine::Log::Error("pig task error");
        return;
    }
    GameManager::UnLockCashout();
    UIManager::ShowPanel(PanelType::CashoutPanel, PanelType::EnterCashoutTaskPanel, {1});
}

void Pop_EnterCasoutTaskPanel::OnCloseButtonClick() { UIManager::HidePanel(Root()); }

void Pop_EnterCasoutTaskPanel::TriggerPanelHideEvent() {
    // The game panel is told only while it is showing; the empty list means the sender's type is
    // the whole message.
    if (UIManager::PanelShow(PanelType::GamePanel))
        UIManager::SendMessageToPanel(PanelType::EnterCashoutTaskPanel, PanelType::GamePanel, {});
}

}  // namespace Out_Module

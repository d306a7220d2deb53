/*
 * Shows three balances and turns taps on the bar into panel changes. Showing the bar refreshes all
 * three texts; after that an event refreshes one balance, and so does a message from the System
 * panel, picked by its first argument. Each refresh rebuilds its text from the current value, so
 * no balance is cached here and repeating a refresh does no harm. The listeners added in the
 * constructor hold this object's address, which is why the destructor takes them out again.
 */
#include "dice/Mini_MenuPanel.h"

#include <exception>
#include <string>

#include "core/EventManager.h"
#include "core/ExtensionManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "ui/ButtonClickEvents.h"
#include "ui/LanguageManager.h"
#include "ui/UIManager.h"

namespace Out_Module {

Mini_MenuPanel::Mini_MenuPanel(engine::ui::View& root)
    : UIPanel(PanelType::Mini_Menu, root),
      VX_BIND(settingButton, "Top/Home"),
      VX_BIND(goldButton, "Top/Gold"),
      VX_BIND(cashButton, "Top/Cash"),
      VX_BIND(amazonButton, "Top/Amazon"),
      VX_BIND(goldText, "Top/Gold/Text"),
      VX_BIND(cashText, "Top/Cash/Text"),
      VX_BIND(amazonText, "Top/Amazon/Text") {
    // The bar sits where the main menu's does on screens taller or shorter than the design.
    if (GameManager::IsBigScreen)
        if (engine::ui::View* top = root.Find("Top"))
            top->SetAnchoredPosition(top->AnchoredPosition() - engine::ui::Vec2{0, GameManager::TopMoveDownOffset});
    ButtonClickEvents::AddClickEvent(settingButton, [this] { OnSettingButtonClick(); });
    ButtonClickEvents::AddClickEvent(goldButton, [this] { OnGoldButtonClick(); });
    ButtonClickEvents::AddClickEvent(cashButton, [this] { OnCashButtonClick(); });
    ButtonClickEvents::AddClickEvent(amazonButton, [this] { OnAmazonButtonClick(); });
    // Each listener is made of this object and a method; the destructor builds the same pairs to
    // remove them, so a listener added here needs its counterpart there.
    EventManager::AddListener(EventType::UpdateMenuGoldText, CallBack<>(this, &Mini_MenuPanel::UpdateGoldText));
    EventManager::AddListener(EventType::UpdateMenuCashText, CallBack<>(this, &Mini_MenuPanel::UpdateCashText));
    EventManager::AddListener(EventType::UpdateMenuAmazonCardText, CallBack<>(this, &Mini_MenuPanel::UpdateAmazonText));
}

Mini_MenuPanel::~Mini_MenuPanel() {
    // Destructors are noexcept by default, so an exception leaving this one would end the program.
    try {
        EventManager::RemoveListener(EventType::UpdateMenuGoldText, CallBack<>(this, &Mini_MenuPanel::UpdateGoldText));
        EventManager::RemoveListener(EventType::UpdateMenuCashText, CallBack<>(this, &Mini_MenuPanel::UpdateCashText));
        EventManager::RemoveListener(EventType::UpdateMenuAmazonCardText,
                                     CallBack<>(this, &Mini_MenuPanel::UpdateAmazonText));
    } catch (const std::exception&) {
        // The table was cleared (tests, shutdown): nothing is left to remove.
    }
}

void Mini_MenuPanel::SendPanelShowArgs(PanelType, const std::vector<int>&) {
    UIManager::SetGoldTransAndCashTrans(goldButton.Owner(), cashButton.Owner());
    // Gift-card value is a cash feature: pack A shows none, as on the main menu.
    amazonButton.Owner().SetActive(GameManager::SaveData().isPackBThisTime);
    UpdateGoldText();
    UpdateCashText();
    UpdateAmazonText();
}

void Mini_MenuPanel::SendArgs(PanelType fromPanelType, const std::vector<int>& args) {
    // A message without arguments is dropped before args[0] is read; a reward other than the three
    // below changes nothing on the bar.
    if (fromPanelType != PanelType::System || args.empty()) return;
    switch (static_cast<Reward>(args[0])) {
        case Reward::Gold: UpdateGoldText(); break;
        case Reward::Cash: UpdateCashText(); break;
        case Reward::AmazonCard: UpdateAmazonText(); break;
        default: break;
    }
}

void Mini_MenuPanel::UpdateGoldText() { goldText.SetText(ExtensionManager::GetTokenShowString(GameManager::SaveData().gold)); }

void Mini_MenuPanel::UpdateCashText() {
    // The money symbol's text serves as the format pattern and the amount as its argument, so the
    // pattern decides where the symbol stands.
    cashText.SetText(LanguageManager::Format(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::Money_Symbol),
                                             ExtensionManager::GetCashShowString(GameManager::GetShowCashValue(), false)));
}

void Mini_MenuPanel::UpdateAmazonText() {
    amazonText.SetText(ExtensionManager::GetTokenShowString(GameManager::SaveData().amazonCard));
}

void Mini_MenuPanel::OnSettingButtonClick() {
    // Only this bar is hidden directly; the dice panel is sent a message, and both home panels are
    // shown after that.
    UIManager::HidePanel(Root());
    UIManager::SendMessageToPanel(PanelType::Mini_Menu, PanelType::Mini_Dice, {0});
    UIManager::ShowPanel(PanelType::MainMenu, PanelType::Mini_Menu, {});
    UIManager::ShowPanel(PanelType::MainPanel, PanelType::Mini_Menu, {});
}

void Mini_MenuPanel::OpenCashout(int page) {
    // Guards all three buttons in one place: gold and cash stay visible without pack B, and a tap
    // on them then does nothing.
    if (!GameManager::SaveData().isPackBThisTime) return;
    UIManager::ShowPanel(PanelType::CashoutPanel, PanelType::Mini_Menu, {page});
}

// Gold and gift card share page 0; cash opens page 1.
void Mini_MenuPanel::OnGoldButtonClick() { OpenCashout(0); }
void Mini_MenuPanel::OnCashButtonClick() { OpenCashout(1); }
void Mini_MenuPanel::OnAmazonButtonClick() { OpenCashout(0); }

}  // namespace Out_Module

#pragma once

#include <vector>

#include "core/Enums.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/IUIMessage.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// The dice board's top bar: the gold, cash and gift-card balances (which open the cash-out screen in pack
// B) and the button that leaves the mini-game for the home screen.
class Mini_MenuPanel : public UIPanel, public IUIMessage {
public:
    explicit Mini_MenuPanel(engine::ui::View& root);
    ~Mini_MenuPanel() override;

    // Panel protocol.
    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void SendArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void TriggerPanelHideEvent() override {}

    // Button handlers.
    void OnSettingButtonClick();
    void OnGoldButtonClick();
    void OnCashButtonClick();
    void OnAmazonButtonClick();

    // Balance refreshes (also the event listeners).
    void UpdateGoldText();
    void UpdateCashText();
    void UpdateAmazonText();

    // The fields of the bar, bound to the template's views.
    engine::ui::Button& settingButton;
    engine::ui::Button& goldButton;
    engine::ui::Button& cashButton;
    engine::ui::Button& amazonButton;
    engine::ui::Text& goldText;
    engine::ui::Text& cashText;
    engine::ui::Text& amazonText;

private:
    void OpenCashout(int page);
};

}  // namespace Out_Module

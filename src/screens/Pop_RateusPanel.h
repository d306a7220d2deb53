#pragma once

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// Asks the player to rate the game: yes opens the game's store page, no and close just go; the opener hears
// when it hides.
class Pop_RateusPanel : public UIPanel, public IUIMessage, public ILanguage {
public:
    explicit Pop_RateusPanel(engine::ui::View& root);

    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void SendArgs(PanelType, const std::vector<int>&) override {}
    // Sends an empty message from RateusPanel to the opener.
    void TriggerPanelHideEvent() override;
    void SetContent() override;

    void OnYesButtonClick();
    // The store page of the app: the `store_page_url` setting with "{0}" as the escaped package id; "" when
    // unset or not a web address.
    static std::string StorePageLink();

    engine::ui::Button& closeButton;
    engine::ui::Button& yesButton;
    engine::ui::Button& noButton;
    engine::ui::Text& textTitle;
    engine::ui::Text& textTip;
    engine::ui::Text& textYes;
    engine::ui::Text& textNo;

private:
    PanelType fromPanelType_ = PanelType::System;
};

}  // namespace Out_Module

#pragma once

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// The offer of two bingo cards for a rewarded video when the stock is short, at most 20 times a day.
class Pop_GetMoreBingoCardsPanel : public UIPanel, public IUIMessage, public ILanguage {
public:
    // Cards one offer gives.
    static constexpr int CardsPerOffer = 2;

    explicit Pop_GetMoreBingoCardsPanel(engine::ui::View& root);

    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void SendArgs(PanelType, const std::vector<int>&) override {}
    void TriggerPanelHideEvent() override {}
    void SetContent() override;

    void OnFreeButtonClick();
    void OnCloseButtonClick();

    // The fields of the panel, bound to the template's views.
    engine::ui::Button& closeButton;
    // The visible decline under the offer's button: does what the cross does.
    engine::ui::Button& nothanksButton;
    engine::ui::Text& textNothanks;
    engine::ui::Button& freeButton;
    engine::ui::Text& left_chanceText;
    engine::ui::View& rectAd_icon;
    engine::ui::Text& textTitle;
    engine::ui::Text& textTip;
    engine::ui::Text& textFree;
};

}  // namespace Out_Module

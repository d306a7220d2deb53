#pragma once

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// The wheel's offer after the empty sector: a rewarded video gives the spin back ([1] to the wheel),
// closing uses it up ([0]).
class Pop_MoreSpinPanel : public UIPanel, public IUIMessage, public ILanguage {
public:
    explicit Pop_MoreSpinPanel(engine::ui::View& root);

    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void SendArgs(PanelType, const std::vector<int>&) override {}
    void TriggerPanelHideEvent() override {}
    void SetContent() override;

    void OnSpinButtonClick();
    void OnCloseButtonClick();

    // The fields of the panel, bound to the template's views.
    engine::ui::Button& closeButton;
    // The visible decline under the offer's button: does what the cross does.
    engine::ui::Button& nothanksButton;
    engine::ui::Text& textNothanks;
    engine::ui::Button& spinButton;
    engine::ui::Text& textTitle;
    engine::ui::Text& textSpin;
    engine::ui::View& rectAd_icon;

private:
    // Hides the panel and tells the wheel whether the spin comes back.
    void Answer(int spinAgain);
};

}  // namespace Out_Module

#pragma once

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// The play's offer of one key for a rewarded video. On hiding it tells the game panel, which opens the
// key boxes once three keys are held and no wheel is pending, or resumes the play.
class Pop_GetMoreKeyPanel : public UIPanel, public IUIMessage, public ILanguage {
public:
    explicit Pop_GetMoreKeyPanel(engine::ui::View& root);

    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void SendArgs(PanelType, const std::vector<int>&) override {}
    void TriggerPanelHideEvent() override;
    void SetContent() override;

    void OnAdButtonClick();
    void OnCloseButtonClick();

    // The fields of the panel, bound to the template's views.
    engine::ui::Button& closeButton;
    // The visible decline under the offer's button: does what the cross does.
    engine::ui::Button& nothanksButton;
    engine::ui::Text& textNothanks;
    engine::ui::Button& adButton;
    engine::ui::View& rectAd_icon;
    int clickAdTime = 0;
    engine::ui::Text& textTitle;
    engine::ui::Text& textTip;
    engine::ui::Text& textFree;
};

}  // namespace Out_Module

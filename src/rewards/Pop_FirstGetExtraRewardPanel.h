#pragma once

#include <vector>

#include "core/Enums.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// Explains an extra-reward kind of the bingo play (extra gold, triple reward, star) the first time the player
// earns it; the play waits until it is closed.
class Pop_FirstGetExtraRewardPanel : public UIPanel, public IUIMessage, public ILanguage {
public:
    explicit Pop_FirstGetExtraRewardPanel(engine::ui::View& root);

    // Panel protocol: show args are [ExtraReward kind].
    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void SendArgs(PanelType, const std::vector<int>&) override {}
    // Lets the play go on, then remembers that this kind has been explained.
    void TriggerPanelHideEvent() override;
    void SetContent() override;

    // The free and close buttons both just close: the play pays the reward itself.
    void OnCloseClick();

    engine::ui::Text& titleText;
    engine::ui::Button& closeButton;
    engine::ui::Image& extraImage;
    engine::ui::Text& desText;
    engine::ui::Button& freeButton;
    ExtraReward rewardType = ExtraReward::Empty;
    engine::ui::Text& textFree;
};

}  // namespace Out_Module

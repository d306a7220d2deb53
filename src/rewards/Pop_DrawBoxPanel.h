#pragma once

#include <vector>

#include "core/Enums.h"
#include "engine/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "rewards/BoxItem.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// The key boxes: each tap on a closed box spends a key and opens it on a drawn prize; when the keys run out
// three more come through an ad, or the player leaves through the no-thanks button shown a second later.
// Once every box is open only the continue button remains. Hiding reports to whichever panel opened it.
class Pop_DrawBoxPanel : public UIPanel, public IUIMessage, public ILanguage {
public:
    // Name of the delayed no-thanks task on the panel's runner.
    static constexpr const char* NoThanksTaskName = "DelayShowNoThanks";
    // Seconds before the no-thanks button shows once the keys have run out.
    static constexpr double NoThanksDelay = 1.0;

    explicit Pop_DrawBoxPanel(engine::ui::View& root);
    ~Pop_DrawBoxPanel() override;

    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void SendArgs(PanelType, const std::vector<int>&) override {}
    void TriggerPanelHideEvent() override;
    void SetContent() override;

    // Spends a key for a tapped box; false when the player has none.
    bool OnBoxClick();
    // Three keys from the no-key video.
    void OnBoxClickWhenNoKey();
    // Boxes open so far in this visit.
    int GetOpenBoxTime() const;
    // Whether the next box's prize comes from the gold entries; appended to boxRewardIsGoldList.
    bool GetNextBoxRewardIsGoldOrOther();
    // Exactly one box is still closed.
    bool CheckBoxAllOpen() const;
    // Shows the key row and every key icon.
    void ResetKeys();
    void OnAdButtonClick();
    void OnContinueButtonClick();
    void OnNothanksButtonClick();
    // Three keys from the get-keys ad.
    void OnAdCallback();

    engine::ui::Image& single_best_prizeImage;
    engine::ui::View& all_best_prizeRect;
    std::vector<engine::ui::Image*> all_best_prizeImages;
    std::vector<BoxItem*> allBoxItems;
    engine::ui::View& all_key_parentGo;
    std::vector<engine::ui::View*> all_keysGo;
    engine::ui::Button& adButton;
    engine::ui::View& ad_iconRect;
    engine::ui::View& ad_textRect;
    engine::ui::Button& continueButton;
    engine::ui::Button& nothanksButton;
    PanelType fromPanelType = PanelType::System;
    std::vector<bool> boxRewardIsGoldList;
    engine::ui::Text& textTitle;
    engine::ui::Text& textGet_keys;
    engine::ui::Text& textContinue;
    engine::ui::Text& textNothanks;

private:
    engine::Task DelayShowNoThanks();
    void ShowButton(engine::ui::Button& button, bool shown) { button.Owner().SetActive(shown); }
};

}  // namespace Out_Module

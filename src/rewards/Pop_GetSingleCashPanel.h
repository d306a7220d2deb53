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

// Presents one cash amount to be saved into the wallet: the new-player gift (free) and the dice board's
// cash squares (behind a rewarded video). The amount is in-game currency only.
class Pop_GetSingleCashPanel : public UIPanel, public IUIMessage, public ILanguage {
public:
    // Sizes of the save caption with and without the video mark beside it.
    static constexpr engine::ui::Vec2 SaveTextSizeWithAd{443.2429f, 98.59662f};
    static constexpr engine::ui::Vec2 SaveTextSizeWithoutAd{550.2289f, 98.59662f};
    // Gap between the video mark and the caption.
    static constexpr float AdMarkGap = 10.0f;
    // What the plate keeps above the rays when no tip shows (the plate's border and its top shine).
    static constexpr float RoomAboveRays = 12.0f;

    explicit Pop_GetSingleCashPanel(engine::ui::View& root);

    // Panel protocol: show args are [amount, needAd], and a pending-claim id when a prize is offered again.
    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void SendArgs(PanelType, const std::vector<int>&) override {}
    void TriggerPanelHideEvent() override;
    void SetContent() override;

    void OnSaveButtonClick();

    engine::ui::Image& imageCash_icon;
    engine::ui::View& iconRect;
    engine::ui::Button& saveButton;
    engine::ui::View& adRect;
    engine::ui::Text& textTip;
    engine::ui::Text& textReward_num;
    engine::ui::Text& textSave;
    // The plate and the rays behind the icon: the plate is fitted to them when the tip is hidden.
    engine::ui::View& plate_;
    engine::ui::View& rays_;
    PanelType fromPanelType = PanelType::System;
    int cashNum = 0;
    bool needAd = false;
    int clickAdTimes = 0;

private:
    // Pays the amount, flies it to the cash counter and closes.
    void Grant();
    // The first show: icon by pack and payment name.
    void OnCreated();
    // The new-player gift outside pack B: its icon shows gold coins, so it is shown and paid as gold.
    bool IsGoldGift() const;

    // Brings the plate's top down to the rays when the tip is hidden (pack A), back to the template when shown.
    void FitPlateToTip();
    // The rays' place among the plate's pieces.
    std::size_t RaysIndex() const;

    bool created_ = false;
    // The record's entry for the prize shown (0: none; the new-player gift is kept by its own flag).
    int claimId_ = 0;
    // The template's plate and the places of its pieces.
    engine::ui::Vec2 plateSize_{};
    engine::ui::Vec2 platePos_{};
    std::vector<engine::ui::Vec2> piecePos_;
};

}  // namespace Out_Module

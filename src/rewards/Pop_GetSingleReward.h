#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "engine/Task.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// The single reward panel: one won reward of one kind and amount, claimed at its price (a rewarded video,
// an interstitial, or a video that doubles it), or abandoned by closing. Prize fragments then fly into a
// row of four fragment slots. On hiding it reports [1] (granted) or [0] to the panel that opened it; a key
// claim that fills the key stock opens the key boxes instead.
class Pop_GetSingleReward : public UIPanel, public IUIMessage, public ILanguage {
public:
    // The price of a claim.
    enum class AdType : std::int32_t { NoAd = 0, RV = 1, IV = 2, RvDouble = 3 };

    // Slots in the fragment row.
    static constexpr int FragmentSlots = 4;
    // The reward image's scale when it lands in a fragment slot.
    static constexpr float FragmentLandScale = 0.289f;
    // Local x of the reward image for prize fragments.
    static constexpr float FragmentIconX = 23.0f;

    explicit Pop_GetSingleReward(engine::ui::View& root);

    // Panel protocol: args = [kind, amount] or [kind, amount, pending-claim id] (a prize offered again).
    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void SendArgs(PanelType, const std::vector<int>&) override {}
    void TriggerPanelHideEvent() override;
    void SetContent() override;

    // Button handlers.
    void OnClaimButtonClick();
    void OnCloseButtonClick();
    // The claim went through: grants the reward.
    void OnAdCallback();
    // The reward is abandoned (keys are granted all the same).
    void OnAbandonAdCallback();

    // The ad-analytics text of where the panel was opened from ("转盘," …).
    static std::string SourceText(PanelType fromPanelType);
    // The ad-analytics text of a reward kind ("金币" …).
    static std::string KindText(Reward reward);

    // The fields of the panel, bound to the template's views.
    engine::ui::Animator& animator;
    engine::ui::Button& closeButton;
    engine::ui::View& titleGo;
    engine::ui::View& lightGo;
    engine::ui::Image& rewardImage;
    engine::ui::Text& reward_nameText;
    engine::ui::Button& claimButton;
    engine::ui::View& adGo;
    engine::ui::View& all_fragmentGo;
    std::array<engine::ui::Image*, FragmentSlots> all_fragment_icons{};
    std::array<engine::ui::Image*, FragmentSlots> all_fragment_progress{};
    std::array<engine::ui::Text*, FragmentSlots> all_fragment_progress_text{};
    std::vector<Reward> all_fragment_type;
    engine::ui::Vec2 rewardImageOriginPos;
    engine::ui::Text& textClaim;
    Reward rewardType = Reward::Empty;
    AdType adType = AdType::NoAd;
    int rewardNum = 0;
    PanelType fromPanelType = PanelType::System;
    int clickAdTime = 0;
    bool needFlyFragment = false;
    bool hasWatchRV = false;
    engine::ui::Text& textTitle;
    engine::ui::Text& textNothanks;

private:
    static constexpr const char* FlyTaskName = "FlyFragment";

    void ShowReward();
    void FillFragmentRow();
    void RefreshFragmentSlot(std::size_t slot);
    void LayOutClaimCaption();
    // Fits the plate to the rows shown: without the fragment row the buttons move up under the name, and the
    // plate ends under the last button shown, so no empty band is left; the whole stays centred on the screen.
    void FitPlateToRows();
    std::string AdDescription(bool claim) const;
    engine::Task FlyFragment();
    void Hide();

    engine::ui::Button& nothanksButton_;
    engine::ui::View& content_;
    engine::ui::View& plate_;
    // The template's places, which every showing lays out from.
    engine::ui::Vec2 contentPos_;
    engine::ui::Vec2 platePos_;
    engine::ui::Vec2 plateSize_;
    engine::ui::Vec2 claimPos_;
    engine::ui::Vec2 noThanksPos_;
    // The record's entry for the prize shown (0: none).
    int claimId_ = 0;
    // Counts showings so an ad callback of an earlier showing cannot grant into a later one.
    std::uint64_t showing_ = 0;
};

}  // namespace Out_Module

/*
 * Offers one reward that can be multiplied on a reel. SendPanelShowArgs stores the prize and
 * records it as a pending claim unless it is balls; from there a rewarded video leads through
 * OnAdCallback, SpinReel and the animation's OnSpinEnd to the multiplied payment, while an
 * interstitial leads through OnIVCallback to the plain one. Both ends check and set paid_, so a
 * showing pays once at most, and ad callbacks compare showing_ to drop late results. Hiding closes
 * what is left of the claim and reports the granted balls to the opener.
 */
#include "rewards/Pop_SlotsPanel.h"

#include <string>

#include "bingo/CardGenerate.h"
#include "config/ConfigManager.h"
#include "core/Counters.h"
#include "core/ExtensionManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/PendingClaims.h"
#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "rewards/PanelTexts.h"
#include "rewards/RewardAds.h"
#include "ui/AudioManager.h"
#include "ui/ButtonClickEvents.h"
#include "ui/LanguageManager.h"
#include "ui/SpriteManager.h"
#include "ui/ToolManager.h"
#include "ui/UIManager.h"

namespace Out_Module {

Pop_SlotsPanel::Pop_SlotsPanel(engine::ui::View& root)
    : UIPanel(PanelType::SlotsPanel, root),
      VX_BIND(cash_topGo, "Content/CashTop"),
      VX_BIND(cash_titleGo, "Content/CashTitle"),
      VX_BIND(other_titleGo, "Content/Title"),
      VX_BIND(closeButton, "Content/Close"),
      VX_BIND(moreButton, "Content/More"),
      VX_BIND(claimButton, "Content/Claim"),
      VX_BIND(animator, ""),
      VX_BIND(rewardImage, "Content/Reward"),
      VX_BIND(numText, "Content/Num"),
      VX_BIND(tipText, "Content/Tip"),
      VX_BIND(claimText, "Content/Claim/Text"),
      VX_BIND(declineButton, "Content/Decline"),
      VX_BIND(declineText, "Content/Decline"),
      VX_BIND(aRect, "Content/Reel/Window/Bounce/Strip"),
      VX_BIND(textTitle_normal, "Content/Title/Text"),
      VX_BIND(textTitle_cash, "Content/CashTitle/Text"),
      VX_BIND(textMore, "Content/More/Text"),
      VX_BIND(rectAd_icon, "Content/More/Ad"),
      claimImage_(Bind<engine::ui::Image>("claimImage", "Content/Claim")) {
    ButtonClickEvents::AddClickEvent(closeButton, [this] { OnCloseButton(); });
    ButtonClickEvents::AddClickEvent(moreButton, [this] { OnMoreButtonClick(); });
    ButtonClickEvents::AddClickEvent(claimButton, [this] { OnClaimButtonClick(); });
    ButtonClickEvents::AddClickEvent(declineButton, [this] { OnCloseButton(); });
    // The claim button shows on every platform here (it is hidden only on iOS in pack A).
    claimButton.Owner().SetActive(!(GameManager::isIOS && !GameManager::SaveData().isPackBThisTime));
    if (auto* header = cash_topGo.Get<engine::ui::Image>())
        SpriteManager::SetImage(*header, SpriteManager::GetSprite(SpriteAtlas_Name::EnterCashoutTask,
                                                                  "cash_title_" +
                                                                      LanguageManager::GetDifferentCountryPayName()));
}

void Pop_SlotsPanel::SetContent() {
    textTitle_normal.SetText(Localized(LanguageAreaEnum::REWARDS));
    textTitle_cash.SetText(Localized(LanguageAreaEnum::REWARDS));
    textMore.SetText(Localized(LanguageAreaEnum::Slots_ClaimMore));
    declineText.SetText(Localized(LanguageAreaEnum::No_Thanks));
    // Where the claim button is hidden, on iOS outside pack B, the video mark shrinks to nothing
    // too.
    if (GameManager::isIOS && !GameManager::SaveData().isPackBThisTime) rectAd_icon.SetSize({0, 0});
}

void Pop_SlotsPanel::SendPanelShowArgs(PanelType from, const std::vector<int>& args) {
    // Raised before anything else, so callbacks of an earlier showing no longer match, even if
    // this one is refused below.
    ++showing_;
    paid_ = false;
    fromPanelType = from;
    AudioManager::PlayOneShot(AudioPlayArea::WindowShow);
    SetButtonsPressable(true);
    // Cleared ahead of the argument check, so a refused showing reports 0 balls.
    hasGetBall = false;
    if (args.size() < 3) {
        // An opener's mistake: nothing to offer, so the panel closes and grants nothing.
        engine::Log::Error("slots panel opened without [kind, amount, multiple]");
        reward = Reward::Empty;
        UIManager::HidePanel(Root());
        return;
    }
    reward = static_cast<Reward>(args[0]);
    rewardNum = args[1];
    rewardMultiple = args[2];
    // An offer shown over an unpaid one ends the older claim as unpaid before a new id takes its
    // place.
    PendingClaims::Close(claimId_, false);
    claimId_ = 0;
    // Extra balls belong to the play on screen; any other prize is paid for already and the record keeps it
    // until it is credited.
    if (reward != Reward::Ball)
        claimId_ = PendingClaims::Open(PanelType::SlotsPanel, from, reward, rewardNum, rewardMultiple, -1,
                                       PendingClaims::AdoptedId(PanelType::SlotsPanel, args));
    SpriteManager::SetImage(rewardImage, SpriteManager::GetSprite(SpriteAtlas_Name::Slots, engine::EnumName(reward)));
    rewardImage.SetNativeSize();

    const bool packB = GameManager::SaveData().isPackBThisTime;
    const auto showTitles = [this](bool cash) {
        cash_topGo.SetActive(cash);
        cash_titleGo.SetActive(cash);
        other_titleGo.SetActive(!cash);
    };
    declineButton.Owner().SetActive(reward == Reward::Ball);
    if (reward == Reward::Ball) {
        showTitles(false);
        numText.Owner().SetActive(false);
        tipText.SetText(Localized(LanguageAreaEnum::Slots_BallTip));
        // Chances left today: a limit of 5 with 2 used shows 3.
        claimText.SetText(LanguageManager::Format(Localized(LanguageAreaEnum::Slots_BallChance),
                                                  ConfigManager::GetMoreBallChancePerDay -
                                                      GameManager::SaveData().todayGetMoreBallTimes));
        // Balls come only from the video, so the claim button merely displays the count; this
        // undoes the enabling above.
        SetClaimPressable(false);
    } else {
        numText.Owner().SetActive(true);
        if (reward == Reward::Cash) {
            showTitles(packB);
            numText.SetText("+" + MoneyText(rewardNum, false));
        } else {
            showTitles(false);
            numText.SetText("+" + ExtensionManager::GetTokenShowString(rewardNum));
        }
        tipText.SetText(Localized(LanguageAreaEnum::Slots_NormalTip));
        claimText.SetText(Localized(LanguageAreaEnum::CLAIM));
        SetClaimPressable(true);
    }
    // Only looked up here; SpinReel moves the strip to it mid-spin. A multiple of 3 gives 175,
    // while the strip starts at -304 for ×1.
    offset = GetMultipleXoffset(rewardMultiple);
    // Every offer starts from the plain reward.
    aRect.SetLocalPosition({multipleOffsets[0].xOffset, 0});
    animator.SetBool("Show", true);
}

float Pop_SlotsPanel::GetMultipleXoffset(int multiple) const {
    // The offsets do not rise with the multiples (×2 is at 330, ×3 at 175), so the row is searched
    // for, not computed.
    for (const MultipleOffset& row : multipleOffsets)
        if (row.Multiple == multiple) return row.xOffset;
    engine::Log::Error("error slots multiple");
    return multipleOffsets[0].xOffset;
}

void Pop_SlotsPanel::SetButtonsPressable(bool pressable) {
    closeButton.SetInteractable(pressable);
    declineButton.SetInteractable(pressable);
    moreButton.SetInteractable(pressable);
    SetClaimPressable(pressable);
}

void Pop_SlotsPanel::SetClaimPressable(bool pressable) {
    claimButton.SetInteractable(pressable);
    // The picture follows the state, so the button must be switched through here rather than
    // directly.
    SpriteManager::SetImage(claimImage_,
                            SpriteManager::GetSprite(SpriteAtlas_Name::Slots, pressable ? "btn_claim" : "btn_claim_off"));
}

void Pop_SlotsPanel::OnAinamtionEnd() { ToolManager::SetMiddleAnchor(rectAd_icon, textMore.Owner(), 20.0f); }

void Pop_SlotsPanel::OnAnimationEvent(std::string_view function) {
    if (function == "OnSpinEnd") OnSpinEnd();
    else if (function == "OnAinamtionEnd") OnAinamtionEnd();
}

std::string Pop_SlotsPanel::AdDescription(const char* what) const { return what + engine::EnumName(reward); }

void Pop_SlotsPanel::OnMoreButtonClick() {
    const std::uint64_t showing = showing_;
    RewardAds::ShowRewardVideo(
        [this, showing] {
            // The counter catches a panel that has been shown again since the ad began, the active
            // check one that is simply hidden. An ad from showing 4 that ends during showing 5
            // does nothing.
            if (showing == showing_ && Root().ActiveSelf()) OnAdCallback();
        },
        0, AdDescription("多倍奖励"), {}, &Root());
}

void Pop_SlotsPanel::OnAdCallback() {
    if (paid_) return;
    // Stays off until the next showing, so neither another ad nor the plain claim can be started
    // during the spin.
    SetButtonsPressable(false);
    animator.SetBool("Spin", true);
    Tasks().Start(SpinTaskName, SpinReel());
}

engine::Task Pop_SlotsPanel::SpinReel() {
    co_await engine::WaitSeconds{SpinHalfSeconds};
    // The strip jumps to the chosen multiple halfway through the spin, 1.25 of 2.5 seconds in;
    // SpinEnd then lets the animation come to rest, and its event, not this task, pays.
    aRect.SetLocalPosition({offset, 0});
    co_await engine::WaitSeconds{SpinHalfSeconds};
    animator.SetBool("SpinEnd", true);
}

void Pop_SlotsPanel::OnSpinEnd() {
    // Reset before the paid check, so the animator's flags are down for another showing even when
    // nothing is paid.
    animator.SetBool("Spin", false);
    animator.SetBool("SpinEnd", false);
    animator.SetBool("Show", false);
    if (paid_) return;
    paid_ = true;
    // A base of 50 at ×3 pays 150. The balls granted ignore this product: their number is the
    // multiple itself.
    const int total = SaturatingMul(rewardNum, rewardMultiple);
    if (reward == Reward::Ball) {
        hasGetBall = true;
        GameManager::AddGetMoreBallTimes(1);
        UIManager::Fly_Reward(Reward::Ball, rewardMultiple, rewardImage.Owner().WorldPosition());
    } else {
        Pay(total);
        PendingClaims::Close(claimId_, true);
        // Zeroed before the hide, whose event would otherwise close the same entry again.
        claimId_ = 0;
    }
    if (fromPanelType == PanelType::WheelPanel && CardGenerate::Instance)
        CardGenerate::Instance->GainCardReward(reward, total);
    UIManager::HidePanel(Root());
}

void Pop_SlotsPanel::Pay(int num) {
    if (reward == Reward::PlayBingoTicket) {
        if (GameManager::Instance) GameManager::Instance->ChangeCardNum(num, PanelType::GetSingleRewardPanel);
        return;
    }
    GameManager::AddReward(reward, num, true);
    if (reward == Reward::Gold || reward == Reward::Cash)
        UIManager::Fly_Reward(reward, rewardNum, rewardImage.Owner().WorldPosition());
}

void Pop_SlotsPanel::OnClaimButtonClick() {
    if (reward == Reward::Ball) return;
    const std::uint64_t showing = showing_;
    RewardAds::ShowInterstialAd(
        [this, showing] {
            if (showing == showing_ && Root().ActiveSelf()) OnIVCallback();
        },
        AdDescription("放弃多倍奖励"));
}

void Pop_SlotsPanel::OnCloseButton() {
    if (reward == Reward::Ball) {
        UIManager::HidePanel(Root());
        return;
    }
    // A prize other than balls is already earned, so closing takes the plain amount rather than
    // giving it up.
    OnClaimButtonClick();
}

void Pop_SlotsPanel::OnIVCallback() {
    if (paid_) return;
    paid_ = true;
    // Paid in this same call, after the hide: the record's entry goes with the payment.
    PendingClaims::Close(claimId_, true);
    claimId_ = 0;
    UIManager::HidePanel(Root());
    // The prize fields are read after the hide, so the reply to the opener must not start a new
    // offer in the same call.
    Pay(rewardNum);
    if (fromPanelType == PanelType::WheelPanel && CardGenerate::Instance)
        CardGenerate::Instance->GainCardReward(reward, rewardNum);
}

void Pop_SlotsPanel::TriggerPanelHideEvent() {
    // An entry still open here was never paid, since both payments zero the id first, so it closes
    // as unpaid.
    PendingClaims::Close(claimId_, paid_);
    claimId_ = 0;
    // A granted ball offer with multiple 3 replies 3; any other way out replies 0, also for prizes
    // that are not balls.
    UIManager::SendMessageToPanel(PanelType::SlotsPanel, fromPanelType, {hasGetBall ? rewardMultiple : 0});
}

}  // namespace Out_Module

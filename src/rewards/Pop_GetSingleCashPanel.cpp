#include "rewards/Pop_GetSingleCashPanel.h"

#include <algorithm>
#include <string>

#include "ads/AdsManager.h"
#include "core/ExtensionManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/PendingClaims.h"
#include "engine/Log.h"
#include "rewards/RewardAds.h"
#include "ui/ButtonClickEvents.h"
#include "ui/LanguageManager.h"
#include "ui/SpriteManager.h"
#include "ui/ToolManager.h"
#include "ui/UIManager.h"

namespace Out_Module {

namespace {

const std::string& Text(LanguageAreaEnum area) { return LanguageManager::GetMultiLanguageByArea(area); }

}  // namespace

Pop_GetSingleCashPanel::Pop_GetSingleCashPanel(engine::ui::View& root)
    : UIPanel(PanelType::GetSingleCashPanel, root),
      VX_BIND(imageCash_icon, "Plate/Icon"),
      VX_BIND(iconRect, "Plate/Icon"),
      VX_BIND(saveButton, "Plate/Save"),
      VX_BIND(adRect, "Plate/Save/Ad"),
      VX_BIND(textTip, "Plate/Tip"),
      VX_BIND(textReward_num, "Plate/Amount/Text"),
      VX_BIND(textSave, "Plate/Save/Text"),
      VX_BIND(plate_, "Plate"),
      VX_BIND(rays_, "Plate/Rays") {
    ButtonClickEvents::AddClickEvent(saveButton, [this] { OnSaveButtonClick(); });
    plateSize_ = plate_.Size();
    platePos_ = plate_.AnchoredPosition();
    for (const auto& child : plate_.Children()) piecePos_.push_back(child->AnchoredPosition());
}

void Pop_GetSingleCashPanel::SetContent() {
    // The welcome words belong to the new-player gift; a dice prize says where it came from.
    textTip.SetText(Text(fromPanelType == PanelType::Mini_Dice ? LanguageAreaEnum::DiceCash_Tip
                                                                : LanguageAreaEnum::GetNewPlayerReward_Tip));
    textTip.Owner().SetActive(GameManager::SaveData().isPackBThisTime);
    textSave.SetText(Text(LanguageAreaEnum::GetNewPlayerReward_SaveInWallet));
    FitPlateToTip();
}

void Pop_GetSingleCashPanel::FitPlateToTip() {
    // Without the tip the room above the rays is an empty band: the plate's top comes down to the rays and
    // everything on it moves up by half of that, so the plate keeps its middle and its bottom margin.
    float cut = 0;
    if (!textTip.Owner().ActiveSelf()) {
        const float plateTop = plateSize_.y / 2;
        const float raysTop = piecePos_[RaysIndex()].y + rays_.Size().y / 2;
        cut = std::max(0.0f, plateTop - raysTop - RoomAboveRays);
    }
    plate_.SetSize({plateSize_.x, plateSize_.y - cut});
    plate_.SetAnchoredPosition(platePos_);
    std::size_t i = 0;
    for (const auto& child : plate_.Children()) {
        child->SetAnchoredPosition({piecePos_[i].x, piecePos_[i].y + cut / 2});
        ++i;
    }
}

std::size_t Pop_GetSingleCashPanel::RaysIndex() const {
    std::size_t i = 0;
    for (const auto& child : plate_.Children()) {
        if (child.get() == &rays_) return i;
        ++i;
    }
    return 0;
}

// Runs once, on the first show, so the sprite chosen here stays for later shows. Without
// isPackBThisTime the name is \"gift_cash_a\"; otherwise it ends in the country's pay name.
void Pop_GetSingleCashPanel::OnCreated() {
    const bool packB = GameManager::SaveData().isPackBThisTime;
    const std::string suffix = packB ? LanguageManager::GetDifferentCountryPayName() : std::string("a");
    SpriteManager::SetImage(imageCash_icon, SpriteManager::GetSprite(SpriteAtlas_Name::GetSingleReward, "gift_cash_" + suffix));
}

void Pop_GetSingleCashPanel::SendPanelShowArgs(PanelType from, const std::vector<int>& args) {
    if (!created_) {
        created_ = true;
        OnCreated();
    }
    fromPanelType = from;
    SetContent();
    clickAdTimes = 0;
    cashNum = args.empty() ? 0 : args[0];
    needAd = args.size() > 1 && args[1] == 1;
    if (args.size() < 2) engine::Log::Warn("single cash panel shown without [amount, needAd]");
    PendingClaims::Close(claimId_, false);
    claimId_ = 0;
    // A prize behind a video (a dice square) is paid for already: the record keeps it until it is saved.
    if (needAd)
        claimId_ = PendingClaims::Open(PanelType::GetSingleCashPanel, from, Reward::Cash, cashNum, 1, -1,
                                       PendingClaims::AdoptedId(PanelType::GetSingleCashPanel, args));

    // Pack A's new-player gift is the gold its coins show; everything else is cash.
    if (IsGoldGift())
        textReward_num.SetText(ExtensionManager::GetTokenShowString(cashNum));
    else
        textReward_num.SetText(LanguageManager::Format(Text(LanguageAreaEnum::Money_Symbol),
                                                       ExtensionManager::GetCashShowString(cashNum, false)));

    engine::ui::View& caption = textSave.Owner();
    if (needAd) {
        adRect.SetActive(true);
        caption.SetSize(SaveTextSizeWithAd);
        ToolManager::SetMiddleAnchor(adRect, caption, AdMarkGap);
    } else {
        adRect.SetActive(false);
        caption.SetSize(SaveTextSizeWithoutAd);
        caption.SetAnchoredPosition({0, caption.AnchoredPosition().y});
    }
}

void Pop_GetSingleCashPanel::OnSaveButtonClick() {
    ++clickAdTimes;
    if (!needAd) {
        Grant();
        return;
    }
    const char* des = fromPanelType == PanelType::Mini_Dice ? "骰子界面获得现金" : "未知界面获得现金";
    if (!AdsManager::_instance) {
        // No video can ever come, and the panel has no other way out: close it unpaid.
        engine::Log::Warn("no rewarded video for {}: the cash panel closes without paying", des);
        UIManager::HidePanel(Root());
        return;
    }
    RewardAds::ShowRewardVideo([this] { Grant(); }, clickAdTimes, des, [this] { UIManager::HidePanel(Root()); }, &Root());
}

void Pop_GetSingleCashPanel::Grant() {
    auto& data = GameManager::SaveData();
    const bool gold = IsGoldGift();
    if (data.hasGetNewPlayerReward || needAd) {
        GameManager::AddReward(Reward::Cash, cashNum, true);
    } else if (gold) {
        GameManager::AddReward(Reward::Gold, cashNum, true);
        data.hasGetNewPlayerReward = true;
    } else {
        // The new-player gift is kept apart from earned cash but shown with it.
        GameManager::AddShowedPigCash(cashNum);
        data.hasGetNewPlayerReward = true;
    }
    PendingClaims::Close(claimId_, true);
    claimId_ = 0;
    UIManager::Fly_Reward(gold ? Reward::Gold : Reward::Cash, cashNum, iconRect.WorldPosition());
    UIManager::HidePanel(Root());
}

bool Pop_GetSingleCashPanel::IsGoldGift() const {
    const auto& data = GameManager::SaveData();
    return !needAd && !data.hasGetNewPlayerReward && !data.isPackBThisTime;
}

void Pop_GetSingleCashPanel::TriggerPanelHideEvent() {
    PendingClaims::Close(claimId_, false);
    claimId_ = 0;
    UIManager::SendMessageToPanel(PanelType::GetSingleCashPanel, fromPanelType, {});
}

}  // namespace Out_Module

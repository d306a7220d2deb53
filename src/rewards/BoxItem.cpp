/*
 * Runs one key box from tap to paid prize. A tap asks the shared panel to spend a key; if one was
 * spent, a prize is drawn and paid, otherwise a reward video is offered whose callback has the
 * panel add keys. Init has to run before taps count, since a tap without a parent is dropped.
 */
#include "rewards/BoxItem.h"

#include <string>

#include "bingo/CardGenerate.h"
#include "core/ExtensionManager.h"
#include "config/ConfigManager.h"
#include "core/GameManager.h"
#include "engine/EnumNames.h"
#include "rewards/PanelTexts.h"
#include "rewards/Pop_DrawBoxPanel.h"
#include "rewards/RewardAds.h"
#include "ui/ButtonClickEvents.h"
#include "ui/SpriteManager.h"
#include "ui/UIManager.h"

namespace Out_Module {

BoxItem::BoxItem(engine::ui::View& box)
    : ViewBinder(PanelType::DrawBoxPanel, box, ErrorPath::BelowRow),
      VX_BIND(boxButton, "Closed"),
      VX_BIND(rewardGo, "Open"),
      VX_BIND(iconImage, "Open/Icon"),
      VX_BIND(numText, "Open/Num") {
    ButtonClickEvents::AddClickEvent(boxButton, [this] { OnBoxClick(); });
}

void BoxItem::Init(Pop_DrawBoxPanel& panel) {
    // The pointer is static, so the first box sets it for the rest; the panel's destructor clears
    // it, which lets a later panel take its place.
    if (!parent) parent = &panel;
    hasOpen = false;
    rewardType = Reward::Empty;
    boxButton.Owner().SetActive(true);
    rewardGo.SetActive(false);
}

void BoxItem::OnBoxClick() {
    if (hasOpen || !parent) return;
    if (parent->OnBoxClick()) {
        // SetReward has not run yet, so this box still counts as closed: a result of 3 means the
        // fourth box is being opened.
        const int opened = parent->GetOpenBoxTime();
        const bool gold = parent->GetNextBoxRewardIsGoldOrOther();
        int amount = 0;
        const Reward reward = ConfigManager::GetRandomdDrawBoxReward(amount, opened, gold);
        SetReward(reward, amount);
        // Each new batch of three keys counts as a new opening.
        if (opened == 3 || opened == 6) GameManager::SendAdjustOpenBoxEvent();
        return;
    }
    RewardAds::ShowRewardVideo([this] { OnAdCallback(); }, 0, "没有钥匙点击箱子", {}, parent ? &parent->Root() : nullptr);
}

void BoxItem::OnAdCallback() {
    // Only keys are added here; this box stays closed and needs another tap to open.
    if (parent) parent->OnBoxClickWhenNoKey();
}

void BoxItem::SetReward(Reward reward, int rewardNum) {
    hasOpen = true;
    rewardType = reward;
    SpriteManager::SetImage(iconImage, SpriteManager::GetSprite(SpriteAtlas_Name::GetSingleReward, engine::EnumName(reward)));
    numText.SetText(reward == Reward::Cash ? "+" + MoneyText(rewardNum, false) : "+" + ExtensionManager::GetTokenShowString(rewardNum));
    if (reward == Reward::Gold || reward == Reward::Cash) {
        GameManager::AddReward(reward, rewardNum, true);
        UIManager::Fly_Reward(reward, rewardNum, Owner().WorldPosition());
        if (CardGenerate::Instance) CardGenerate::Instance->GainCardReward(reward, rewardNum);
    } else {
        UIManager::ShowPanel(PanelType::GetSingleRewardPanel, PanelType::DrawBoxPanel,
                             {static_cast<int>(reward), rewardNum});
    }
    boxButton.Owner().SetActive(false);
    rewardGo.SetActive(true);
}

}  // namespace Out_Module

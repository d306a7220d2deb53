/*
 * Runs the piggy bank's panel, laid out by who opened it: the game panel may bring an amount to
 * save, the main menu never does. Saving goes through an interstitial, whose callback credits the
 * box and starts a count-up task; that task ends by hiding the panel, or by swapping in the
 * cash-out button when the box is full. Cashing out needs a full box and one finished task. The
 * steps share the saved cash_moneyBox, and addCash carries the offer from showing to payment.
 */
#include "rewards/Pop_MoneyBoxPanel.h"

#include <algorithm>
#include <string>

#include "config/ConfigManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "rewards/PanelTexts.h"
#include "rewards/RewardAds.h"
#include "ui/ButtonClickEvents.h"
#include "ui/FlyReward.h"
#include "ui/UIManager.h"

namespace Out_Module {
namespace {

constexpr int kCapacity = ConfigManager::MoneyBoxCashTargetExchangeNeedNum;
// Icons of the flight pool when no flight object exists (tests without the panel layers).
constexpr int kDefaultFlightIcons = 10;

// The contents and the capacity written alike, so both sides of the bar read with the same decimals.
std::string ProgressText(int contents) {
    return ExtensionManager::GetCashShowString(contents, false) + "/" + ExtensionManager::GetCashShowString(kCapacity, false);
}

}  // namespace

Pop_MoneyBoxPanel::Pop_MoneyBoxPanel(engine::ui::View& root)
    : UIPanel(PanelType::MoneyBoxPanel, root),
      VX_BIND(titleGo, "Plate/Title"),
      VX_BIND(helpButton, "Plate/Help"),
      VX_BIND(closeButton, "Plate/Close"),
      VX_BIND(pigRect, "Plate/Pig"),
      VX_BIND(progressSlider, "Plate/Bar"),
      VX_BIND(progressText, "Plate/Bar/Text"),
      VX_BIND(add_cashText, "Plate/Add"),
      VX_BIND(saveButton, "Plate/Save"),
      VX_BIND(cashoutButton, "Plate/Cashout"),
      VX_BIND(textTitle, "Plate/Title/Text"),
      VX_BIND(textSave, "Plate/Save/Text"),
      VX_BIND(textCashout, "Plate/Cashout/Text") {
    ButtonClickEvents::AddClickEvent(saveButton, [this] { OnSaveClick(); });
    ButtonClickEvents::AddClickEvent(cashoutButton, [this] { OnCashoutClick(); });
    ButtonClickEvents::AddClickEvent(helpButton, [this] { OnHelpClick(); });
    ButtonClickEvents::AddClickEvent(closeButton, [this] { OnCloseClick(); });
    // OnSaveAdCallback gives the flight only its amount and start point, so the pig is named as
    // the place to land once, here.
    UIManager::SetPigCashFlyTarget(pigRect);
}

void Pop_MoneyBoxPanel::SetContent() {
    textTitle.SetText(Localized(LanguageAreaEnum::CONGRATULATIONS_i));
    textSave.SetText(Localized(LanguageAreaEnum::Pig_SAVE));
    textCashout.SetText(Localized(LanguageAreaEnum::CASH_OUT));
}

void Pop_MoneyBoxPanel::SendPanelShowArgs(PanelType from, const std::vector<int>& args) {
    fromPanelType = from;
    saveButton.SetInteractable(true);
    const int contents = GameManager::SaveData().cash_moneyBox;
    // The slider takes a share of the capacity from 0 to 1; the cast keeps integer division from
    // cutting a part-filled box to 0.
    progressSlider.SetValueWithoutNotify(static_cast<float>(contents) / kCapacity);
    progressText.SetText(ProgressText(contents));

    const auto show = [](engine::ui::Component& c, bool on) { c.Owner().SetActive(on); };
    if (from == PanelType::GamePanel) {
        // An empty list means nothing to save and becomes -1, which brings up cash-out and close
        // instead; 0 still counts as an offer.
        addCash = args.empty() ? -1 : args[0];
        const bool offer = addCash >= 0;
        if (offer) add_cashText.SetText("+" + MoneyText(addCash, false));
        show(add_cashText, offer);
        show(saveButton, offer);
        show(cashoutButton, !offer);
        titleGo.SetActive(offer);
        show(closeButton, !offer);
    } else if (from == PanelType::MainMenu) {
        show(add_cashText, false);
        show(saveButton, false);
        show(cashoutButton, true);
        titleGo.SetActive(false);
        show(closeButton, true);
    }
}

void Pop_MoneyBoxPanel::TriggerPanelHideEvent() {
    UIManager::SendMessageToPanel(PanelType::MoneyBoxPanel, fromPanelType, {});
}

void Pop_MoneyBoxPanel::OnSaveClick() {
    RewardAds::ShowInterstialAd([this] { OnSaveAdCallback(); }, "存钱");
}

void Pop_MoneyBoxPanel::OnSaveAdCallback() {
    saveButton.SetInteractable(false);
    // Read before AddPigCash changes it, as the count-up needs the old contents for its start.
    const int before = GameManager::SaveData().cash_moneyBox;
    GameManager::AddPigCash(addCash);
    UIManager::Fly_Reward(Reward::Cash_MoneyBox, addCash, add_cashText.Owner().WorldPosition());
    // A count-up still running would fight the new one over the bar.
    Tasks().Stop(CountUpTaskName);
    Tasks().Start(CountUpTaskName, CountUp(before));
}

engine::Task Pop_MoneyBoxPanel::CountUp(int origin) {
    const int pool = FlyReward::Instance ? static_cast<int>(FlyReward::Instance->all_iconImages.size()) : kDefaultFlightIcons;
    // One step per flying icon, but no more steps than units of cash: 3 with a pool of 10 takes 3
    // steps, 250 takes 10. An offer of 0 skips the loop, so nothing is divided by zero.
    const int parts = std::min(addCash, pool);
    co_await engine::WaitSeconds{0.5};
    // The box clamps at its capacity, so the bar runs from what it held to what it holds now, never below.
    const int target = GameManager::SaveData().cash_moneyBox;
    for (int k = 1; k <= parts; ++k) {
        // From 100 to 200 in 10 steps, step 5 gives 100 + 100 * 0.5 = 150, and the last step lands
        // on the target.
        const double value = origin + (target - origin) * (static_cast<double>(k) / parts);
        progressSlider.SetValueWithoutNotify(static_cast<float>(value / kCapacity));
        progressText.SetText(ProgressText(static_cast<int>(value)));
        co_await engine::WaitSeconds{0.05};
    }
    co_await engine::WaitSeconds{1.0};
    // A full box keeps the panel open, since it can now be emptied; otherwise the visit is over.
    if (target >= kCapacity) {
        saveButton.Owner().SetActive(false);
        cashoutButton.Owner().SetActive(true);
        closeButton.Owner().SetActive(true);
    } else {
        UIManager::HidePanel(Root());
    }
}

void Pop_MoneyBoxPanel::OnCashoutClick() {
    auto& data = GameManager::SaveData();
    if (data.cash_moneyBox < kCapacity) {
        if (GameManager::Instance) GameManager::Instance->ShowTip(Localized(LanguageAreaEnum::Tip_PigCashout), 1.0f);
        return;
    }
    // Either task is enough; with neither done, the task panel opens and the box keeps its cash.
    if (data.pig_totalAdTimes >= ConfigManager::Pig_Task_NeedAdTimes ||
        data.pig_totalPlayCard >= ConfigManager::Pig_Task_NeedCardNum) {
        GameManager::AddShowedPigCash(kCapacity);
        // The same amount leaves the box as was added to the shown cash, so the two calls belong
        // together.
        GameManager::AddPigCash(-kCapacity);
        UIManager::Fly_Reward(Reward::Cash, kCapacity, pigRect.WorldPosition());
        GameManager::ResetPigCashTask();
        UIManager::HidePanel(Root());
        return;
    }
    UIManager::ShowPanel(PanelType::EnterCashoutTaskPanel, PanelType::MoneyBoxPanel, {});
}

void Pop_MoneyBoxPanel::OnHelpClick() { UIManager::ShowPanel(PanelType::PigHelpPanel, PanelType::MoneyBoxPanel, {}); }

void Pop_MoneyBoxPanel::OnCloseClick() { UIManager::HidePanel(Root()); }

}  // namespace Out_Module

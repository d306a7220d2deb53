/*
 * Runs the lucky spin: a ring of prize slots, a list of fragment targets and a cash fragment bar.
 * The saved slot state fills the ring, and a spin spends energy, draws a prize among the slots not
 * yet won, opens a pending claim and then animates the light to the winning slot. The single
 * reward panel is opened with that claim, and its answer comes back through SendArgs, which marks
 * the slot. isSpin blocks the panel's back, help, refresh and spin buttons from the draw until the
 * reward panel has been opened.
 */
#include "rewards/Pop_DrawphonePanel.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

#include "config/ConfigManager.h"
#include "core/ExtensionManager.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/PendingClaims.h"
#include "engine/Clock.h"
#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "rewards/PanelTexts.h"
#include "rewards/RewardAds.h"
#include "ui/AudioManager.h"
#include "ui/ButtonClickEvents.h"
#include "ui/SpriteManager.h"
#include "ui/ToolManager.h"
#include "ui/UIManager.h"

namespace Out_Module {
namespace {

// Creates the item component on the view it binds to and returns a reference, so the constructor
// can set its reference members from it.
template <class T>
T& AttachItem(engine::ui::View& view) {
    return view.Add<T>(view);
}

// The y axis points up, so a positive amount lowers the view.
void MoveDown(engine::ui::View& view, float by) {
    view.SetAnchoredPosition(view.AnchoredPosition() - engine::ui::Vec2{0, by});
}

}  // namespace

// Works within the height of the middle area. Take a room of 1300, a ring 800 wide and high and a
// row of 140: the height allows (1300 - 140 - 180) / 800 = 1.225 and the width 1000 / 800 = 1.25,
// so the ring grows by 1.225 to 980, and each of the three gaps is (1300 - 980 - 140) / 3 = 60.
void Pop_DrawphonePanel::LayOutTallMiddle() {
    engine::ui::View& middle = *spinButton.Owner().Parent();
    engine::ui::View* ring = middle.Find("Ring");
    if (!ring) return;
    // The middle starts under the lowered header. The ring grows into the room it gains over the design
    // screen's, as far as the screen's width lets it (the button row keeps its size: it already spans the
    // screen); what is left is shared out evenly above the ring, between it and the buttons and under them,
    // so a tall screen shows no empty band on one side.
    const float margins = middle.OffsetMin().y - middle.OffsetMax().y;  // above and below, design screen
    // The header offset is subtracted because the next statement lowers the top edge of the middle
    // by the same amount; the two must stay in step.
    const float room = 1920.0f * GameManager::ExpandCoe - margins - GameManager::TopMoveDownOffset;
    middle.SetOffsetMax(middle.OffsetMax() - engine::ui::Vec2{0, GameManager::TopMoveDownOffset});
    constexpr float kSideMargin = 40.0f;  // the ring's frame keeps this off the screen's sides
    constexpr float kLeastGap = 60.0f;
    const float ringHeight = ring->Size().y;
    const float rowHeight = spinButton.Owner().Size().y;
    const float widest = (1080.0f - 2 * kSideMargin) / ring->Size().x;
    // The inner max keeps the upper bound at 1 or more, since std::clamp needs its bounds in
    // order; a ring already wider than the limit therefore keeps its size instead of shrinking.
    const float grow = std::clamp((room - rowHeight - 3 * kLeastGap) / ringHeight, 1.0f, std::max(1.0f, widest));
    // When even the unscaled ring and the row do not fit, the gap stops at zero instead of turning
    // negative.
    const float gap = std::max(0.0f, (room - ringHeight * grow - rowHeight) / 3);
    ring->SetLocalScale({grow, grow});
    // Heights are measured from the centre of the area. With the figures above the ring's centre
    // lies at 650 - 60 - 490 = 100 and the row's at -650 + 60 + 70 = -520, which leaves 60 between
    // the ring's bottom edge at -390 and the row's top edge at -450.
    ring->SetAnchoredPosition({ring->AnchoredPosition().x, room / 2 - gap - ringHeight * grow / 2});
    const float rowY = -room / 2 + gap + rowHeight / 2;
    for (engine::ui::View* row : {energyText.Owner().Parent(), &spinButton.Owner(), &refreshButton.Owner()})
        if (row) row->SetAnchoredPosition({row->AnchoredPosition().x, rowY});
}

// The first gift row and the first slot get their items while the members are initialised; the
// body reuses both as entry 0 of their lists.
Pop_DrawphonePanel::Pop_DrawphonePanel(engine::ui::View& root)
    : UIPanel(PanelType::DrawPhonePanel, root),
      VX_BIND(backButton, "Top/Back"),
      VX_BIND(helpButton, "Top/Help"),
      single_giftItem(AttachItem<GiftItem>(BindView("single_giftItem", "Gifts/List/Content/Gift"))),
      single_spinItem(AttachItem<SpinItem>(BindView("single_spinItem", "Middle/Ring/Slot0"))),
      VX_BIND(energyText, "Middle/Energy/Text"),
      VX_BIND(energyIconRect, "Middle/Energy/Icon"),
      VX_BIND(refreshButton, "Middle/Refresh"),
      VX_BIND(spinButton, "Middle/Spin"),
      VX_BIND(rectAd_icon, "Middle/Spin/Ad"),
      VX_BIND(cash_icon, "Cash/Icon"),
      VX_BIND(cash_progressText, "Cash/Bar/Text"),
      VX_BIND(cash_progressSlider, "Cash/Bar"),
      VX_BIND(cash_redeemButton, "Cash/Redeem"),
      VX_BIND(clockText, "Top/Clock/Text"),
      VX_BIND(textTitle1, "Top/Title/Text"),
      VX_BIND(textTitle2, "Top/Subtitle"),
      VX_BIND(textMy_gifts, "Gifts/Caption"),
      VX_BIND(textRedeem, "Cash/Redeem/Text"),
      VX_BIND(textRefresh, "Middle/Refresh/Text"),
      VX_BIND(textSpin, "Middle/Spin/Text"),
      VX_BIND(textGiftRedeemTip, "Cash/Worth") {
    ButtonClickEvents::AddClickEvent(backButton, [this] { OnBackButtonClick(); });
    ButtonClickEvents::AddClickEvent(helpButton, [this] { OnHelpButtonClick(); });
    ButtonClickEvents::AddClickEvent(refreshButton, [this] { OnRefreshButtonClick(); });
    ButtonClickEvents::AddClickEvent(spinButton, [this] { OnSpinButtonClick(); });
    ButtonClickEvents::AddClickEvent(cash_redeemButton, [this] { OnRedeemClick(); });
    // Room for a notch on a screen taller than the design.
    if (GameManager::IsBigScreen && GameManager::ExpandCoe > 1.0f) {
        MoveDown(backButton.Owner(), GameManager::TopMoveDownOffset);
        MoveDown(helpButton.Owner(), GameManager::TopMoveDownOffset);
        MoveDown(*clockText.Owner().Parent(), GameManager::TopMoveDownOffset);
        // The title and its line move with them, so the header stays one block.
        MoveDown(*textTitle1.Owner().Parent(), GameManager::TopMoveDownOffset);
        MoveDown(textTitle2.Owner(), GameManager::TopMoveDownOffset);
        LayOutTallMiddle();
    }

    allSpinItems.push_back(&single_spinItem);
    RegisterField("allSpinItems[0]", single_spinItem.Owner());
    // Starts at 1 because slot 0 already carries its item.
    for (int i = 1; i < SlotCount; ++i) {
        const std::string field = "allSpinItems[" + std::to_string(i) + "]";
        engine::ui::View& slot = BindView(field, "Middle/Ring/Slot" + std::to_string(i));
        allSpinItems.push_back(&slot.Add<SpinItem>(slot));
    }

    // The prize targets, one row per entry of the gift table.
    allGifts.push_back(&single_giftItem);
    engine::ui::View& list = *single_giftItem.Owner().Parent();
    const std::vector<Config_Gift> gifts = ConfigManager::GetGiftConfig();
    // Row 0 is the authored one and later rows are clones of it. allGiftRewardTypes is filled in
    // the same order, so an index means the same gift in both lists.
    for (std::size_t i = 0; i < gifts.size(); ++i) {
        if (allGifts.size() <= i) {
            engine::ui::View& clone = single_giftItem.Owner().CloneUnder(list);
            clone.SetName("Gift" + std::to_string(i));
            allGifts.push_back(&clone.Add<GiftItem>(clone));
        }
        RegisterField("allGifts[" + std::to_string(i) + "]", allGifts[i]->Owner());
        allGifts[i]->Init(static_cast<int>(gifts[i].giftType), gifts[i].redeemNeedNum);
        allGiftRewardTypes.push_back(gifts[i].giftType);
    }
    giftCount = static_cast<int>(gifts.size());
    // This matters when the gift table is empty: the authored row is then the only one and is
    // hidden.
    for (std::size_t i = gifts.size(); i < allGifts.size(); ++i) allGifts[i]->Owner().SetActive(false);

    SpriteManager::SetImage(cash_icon, SpriteManager::GetSprite(SpriteAtlas_Name::DrawPhone,
                                                                "Fragment_Cash_" + LanguageManager::GetDifferentCountryPayName()));
    // Needs the full slot list, because it calls Init on the slots by index.
    RefreshSpinItem();
    EventManager::AddListener(EventType::UpdateFragmentProgressText,
                              CallBack<>(this, &Pop_DrawphonePanel::RefreshAllGiftProgress));
}

Pop_DrawphonePanel::~Pop_DrawphonePanel() {
    // Destructors are noexcept by default, so an exception leaving this one would end the program.
    // The listener has to go because it points at this panel.
    try {
        EventManager::RemoveListener(EventType::UpdateFragmentProgressText,
                                     CallBack<>(this, &Pop_DrawphonePanel::RefreshAllGiftProgress));
    } catch (const std::exception&) {
        // The table was cleared (tests, shutdown): nothing is left to remove.
    }
}

void Pop_DrawphonePanel::SetContent() {
    textTitle1.SetText(Localized(LanguageAreaEnum::DrawPhone_Title1));
    textTitle2.SetText(Localized(LanguageAreaEnum::DrawPhone_Title2));
    textMy_gifts.SetText(Localized(LanguageAreaEnum::DrawPhone_MyGifts));
    textRedeem.SetText(Localized(LanguageAreaEnum::REDEEM));
    textRefresh.SetText(Localized(LanguageAreaEnum::DrawPhone_Refresh));
    textSpin.SetText(Localized(LanguageAreaEnum::Spin));
    textGiftRedeemTip.SetText(MoneyText(10000, true));
}

void Pop_DrawphonePanel::SendPanelShowArgs(PanelType, const std::vector<int>&) {
    // Runs before the save data is read, so the clock, the bars and the spin button show the state
    // it leaves behind.
    GameManager::RefreshLuckySpinTime();
    const auto& data = GameManager::SaveData();
    const auto elapsed = std::chrono::milliseconds(engine::Clock::Current().Now().Milliseconds() -
                                                   data.lastRefreshFragmentTime.Milliseconds());
    clockText.SetText(ToolManager::GetLuckySpinTimeSpan(elapsed).value_or(""));
    RefreshAllGiftProgress();
    RefreshSpinState();
    if (data.isFirstEnterDrawPhone)
        UIManager::ShowPanel(PanelType::GetSingleRewardPanel, PanelType::DrawPhonePanel,
                             {static_cast<int>(ConfigManager::GetRandomGiftFragment()), 1});
}

// A message from the main menu only refreshes the bars. One from the single reward panel settles
// the last spin: a first argument of 1 means claimed, and anything else, or no argument, is saved
// as not claimed.
void Pop_DrawphonePanel::SendArgs(PanelType from, const std::vector<int>& args) {
    if (from == PanelType::MainMenu) {
        RefreshAllGiftProgress();
        return;
    }
    if (from != PanelType::GetSingleRewardPanel) return;
    RefreshAllGiftProgress();
    bool claimed = false;
    if (!args.empty() && args[0] == 1) {
        // With no slot from a spin to mark, a claim ends here and no claim state is saved.
        if (lastEndIndex == -1) return;
        // A PlayBingoTicket slot gets no claim mark, and its state is saved as not claimed even
        // after a claim.
        if (allSpinItemRewardTypes[static_cast<std::size_t>(lastEndIndex)] != Reward::PlayBingoTicket) {
            allSpinItems[static_cast<std::size_t>(lastEndIndex)]->Claim();
            claimed = true;
        }
    }
    if (lastOperationIndexInData != -1) GameManager::SaveSpinRewardClaimState(lastOperationIndexInData, claimed);
}

void Pop_DrawphonePanel::TriggerPanelHideEvent() {
    UIManager::SendMessageToPanel(PanelType::DrawPhonePanel, PanelType::MainMenu, {});
}

void Pop_DrawphonePanel::RefreshSpinItem() {
    allSpinItemUnClaimIndex.clear();
    const auto& data = GameManager::SaveData();
    // Slots without a saved entry stay Empty, so the list always has SlotCount entries for the
    // lookups by index.
    allSpinItemRewardTypes.assign(SlotCount, Reward::Empty);
    for (int i = 0; i < SlotCount && i < static_cast<int>(data.spinItemState.size()); ++i) {
        const auto& slot = data.spinItemState[static_cast<std::size_t>(i)];
        // The abandon list may be shorter than the slot list; a slot beyond its end counts as not
        // abandoned.
        const bool abandoned = i < static_cast<int>(data.spinItemAbandonState.size()) &&
                               data.spinItemAbandonState[static_cast<std::size_t>(i)];
        allSpinItems[static_cast<std::size_t>(i)]->Init(slot.data1, slot.data2 == 1, !abandoned);
        allSpinItemRewardTypes[static_cast<std::size_t>(i)] = static_cast<Reward>(slot.data1);
    }
}

// Sets more than looks: OnSpinButtonClick reads the visibility of the ad icon to decide whether a
// spin needs a video, so this has to run after each change of todayHasSpinFreeLucky.
void Pop_DrawphonePanel::RefreshSpinState() {
    const auto& data = GameManager::SaveData();
    energyText.SetText(std::to_string(data.bingoForLuckySpin_Times));
    ToolManager::SetMiddleAnchor(energyIconRect, energyText.Owner(), 20);
    const bool canSpin = data.bingoForLuckySpin_Times >= ConfigManager::GetCurrentSpinNeedBingoTime();
    spinButton.SetInteractable(canSpin);
    if (auto* image = spinButton.Owner().Get<engine::ui::Image>())
        SpriteManager::SetImage(*image, SpriteManager::GetSprite(SpriteAtlas_Name::DrawPhone, canSpin ? "btn_spin" : "btn_spin_off"));
    rectAd_icon.SetActive(data.todayHasSpinFreeLucky);
    if (data.todayHasSpinFreeLucky)
        ToolManager::SetMiddleAnchor(rectAd_icon, textSpin.Owner(), 20);
    else
        textSpin.Owner().SetLocalPosition({0, textSpin.Owner().LocalPosition().y});
}

void Pop_DrawphonePanel::RefreshAllGiftProgress() {
    // The second bound covers gift rows without a reward type, such as the hidden authored row of
    // an empty table.
    for (std::size_t i = 0; i < allGifts.size() && i < allGiftRewardTypes.size(); ++i)
        allGifts[i]->SetProgress(GameManager::GetRewardValue(allGiftRewardTypes[i]));
    const int cash = GameManager::GetRewardValue(Reward::CashFragment);
    cash_progressText.SetText(ExtensionManager::GetTokenShowString(cash) + "/" +
                               ExtensionManager::GetTokenShowString(CashFragmentTarget));
    cash_progressSlider.SetValueWithoutNotify(static_cast<float>(cash) / CashFragmentTarget);
}

void Pop_DrawphonePanel::OnBackButtonClick() {
    // Leaving is blocked during a spin, because the running task still has to record the result
    // and open the reward panel.
    if (isSpin) return;
    UIManager::HidePanel(Root());
}

void Pop_DrawphonePanel::OnHelpButtonClick() {
    if (isSpin) return;
    UIManager::ShowPanel(PanelType::DrawPhoneHelpPanel, PanelType::DrawPhonePanel, {0});
}

void Pop_DrawphonePanel::OnRefreshButtonClick() {
    if (isSpin) return;
    RewardAds::ShowRewardVideo([this] { OnRefreshAdCallback(); }, 0, "刷新luckyspin", {}, &Root());
}

void Pop_DrawphonePanel::OnRefreshAdCallback() {
    // The saved slots have to be redrawn first, as RefreshSpinItem only copies them to the screen.
    GameManager::RefreshLuckySpinReawrd();
    RefreshSpinItem();
}

void Pop_DrawphonePanel::OnSpinButtonClick() {
    if (isSpin) return;
    if (!rectAd_icon.ActiveSelf())
        OnSpinAdCallback();
    else
        RewardAds::ShowRewardVideo([this] { OnSpinAdCallback(); }, 0, "转动luckyspin", {}, &Root());
}

// Also runs directly, without an ad, when the ad icon is hidden. The prize is settled here before
// anything moves; the animation only leads the light to it.
void Pop_DrawphonePanel::OnSpinAdCallback() {
    isSpin = true;
    GameManager::ReduceBingoTimeForSpinAfterSpin();
    // Set before RefreshSpinState, so the button already shows the ad icon for the next spin.
    GameManager::SaveData().todayHasSpinFreeLucky = true;
    RefreshSpinState();
    allSpinItemUnClaimIndex.clear();
    std::vector<Reward> kinds;
    const auto& slots = GameManager::SaveData().spinItemState;
    for (int i = 0; i < SlotCount && i < static_cast<int>(slots.size()); ++i)
        if (slots[static_cast<std::size_t>(i)].data2 == 0) {
            // The two lists are filled in step: one holds slot numbers for the light, the other
            // the kinds that may be drawn. A slot with data2 other than 0 is in neither.
            allSpinItemUnClaimIndex.push_back(i);
            kinds.push_back(static_cast<Reward>(slots[static_cast<std::size_t>(i)].data1));
        }
    int rewardNum = 0;
    const Reward reward = ConfigManager::GetRandomLuckySpinReward(rewardNum, kinds);
    // The energy is spent: from now the record keeps the prize until its claim panel credits it.
    spinClaimId = PendingClaims::Open(PanelType::GetSingleRewardPanel, PanelType::DrawPhonePanel, reward, rewardNum);
    Tasks().Stop(SpinTaskName);
    Tasks().Start(SpinTaskName, AutoStartSpin(reward, rewardNum));
}

// Both parameters are taken by value, so the coroutine keeps its own copies across the waits.
engine::Task Pop_DrawphonePanel::AutoStartSpin(Reward reward, int rewardNum) {
    int endSlot = -1;
    for (int i = 0; i < SlotCount && i < static_cast<int>(allSpinItemRewardTypes.size()); ++i)
        if (allSpinItemRewardTypes[static_cast<std::size_t>(i)] == reward) {
            endSlot = i;
            break;
        }
    // No slot carries the prize, so there is nowhere to stop. Closing the claim and clearing
    // isSpin frees the buttons again.
    if (endSlot < 0) {
        engine::Log::Error("unknow reward spin {}", engine::EnumName(reward));
        PendingClaims::Close(spinClaimId, false);
        isSpin = false;
        co_return;
    }
    // The light moves over positions in this list, not over slot numbers: with a ring of {0, 2,
    // 5}, position 1 is slot 2 and the slots in between are skipped.
    const auto& ring = allSpinItemUnClaimIndex;
    const int length = static_cast<int>(ring.size());
    if (length == 0) {
        engine::Log::Error("no nearest index");
        PendingClaims::Close(spinClaimId, false);
        isSpin = false;
        co_return;
    }
    int endPos = 0;
    int startPos = 0;
    // One pass finds both the position of the winning slot and the one nearest to where the light
    // last stopped. With currentIndex 3 and a ring of {1, 5}, both are 2 away and position 1, slot
    // 5, becomes the start.
    for (int p = 0; p < length; ++p) {
        if (ring[static_cast<std::size_t>(p)] == endSlot) endPos = p;
        // The later of two equally near slots wins.
        if (std::abs(ring[static_cast<std::size_t>(p)] - currentIndex) <=
            std::abs(ring[static_cast<std::size_t>(startPos)] - currentIndex))
            startPos = p;
    }
    currentIndex = ring[static_cast<std::size_t>(startPos)];
    // A slot lit by the last stop goes dark before the run.
    for (int slot : ring) allSpinItems[static_cast<std::size_t>(slot)]->SetBg(false);

    int p = startPos;
    int turn = 3;
    double interval = FastInterval;
    int step = 4;
    // Slowing starts four positions before the end, wrapped into the ring. With 8 slots and an end
    // position of 2 this is -2 + 8 = 6. Short rings may need several additions: with 1 slot,
    // position 0 gives -4 and then, after four of them, 0.
    int slowPos = endPos - 4;
    while (slowPos < 0) slowPos += length;
    bool slowing = false;
    allSpinItems[static_cast<std::size_t>(ring[static_cast<std::size_t>(p)])]->SetBg(true);
    // The light passes the end position until turn reaches 0 and then runs on to slowPos. There
    // step falls from 4 to 3, and four moves later it is -1, which ends the loop on the end
    // position. The 4 in step and the 4 in slowPos have to change together.
    while (step >= 0) {
        co_await engine::WaitSeconds{interval};
        const int previous = p;
        p = p + 1 == length ? 0 : p + 1;
        if (p == endPos) --turn;
        if (turn <= 0) {
            if (p == slowPos) slowing = true;
            if (slowing) {
                --step;
                // Each slowed move waits longer than the one before it.
                interval += SlowDownStep;
            }
        }
        allSpinItems[static_cast<std::size_t>(ring[static_cast<std::size_t>(p)])]->SetBg(true);
        // In a ring of one slot the light does not move, and switching off the previous slot would
        // darken the winner.
        if (previous != p) allSpinItems[static_cast<std::size_t>(ring[static_cast<std::size_t>(previous)])]->SetBg(false);
    }

    GameManager::TriggerTask(TaskType::PlayLuckySpin, 1);
    GameManager::SaveGetSpinRewardState(endSlot);
    // Won but not claimed yet: the slot shows its claim mark only once the prize is credited.
    GameManager::SaveSpinRewardClaimState(endSlot, false);
    // Ties the pending claim to the slot, which was not known when the claim was opened.
    PendingClaims::SetSpinSlot(spinClaimId, endSlot);
    // SendArgs uses these indexes when the reward panel answers, so they must be set before that
    // panel is shown.
    lastOperationIndexInData = endSlot;
    lastEndIndex = endSlot;
    currentIndex = endSlot;
    if (IsPrizeFragment(reward)) AudioManager::PlayOneShot(AudioPlayArea::DrawPhone_getFragment, false);
    co_await engine::WaitSeconds{RestSeconds};
    UIManager::ShowPanel(PanelType::GetSingleRewardPanel, PanelType::DrawPhonePanel,
                         {static_cast<int>(reward), rewardNum, spinClaimId});
    // The reward panel has received the id by now, so this panel lets go of it.
    spinClaimId = 0;
    // Cleared last, which keeps the buttons blocked during the rest before the reward panel opens.
    isSpin = false;
}

void Pop_DrawphonePanel::OnRedeemClick() {
    if (!GameManager::Instance) return;
    // Holding exactly the target counts as enough. The result only picks which tip is shown; the
    // fragment count is left unchanged.
    const bool enough = GameManager::GetRewardValue(Reward::CashFragment) >= CashFragmentTarget;
    GameManager::Instance->ShowTip(Localized(enough ? LanguageAreaEnum::Tip_CashoutError : LanguageAreaEnum::Tip_NotEnoughCashFragment),
                                   2.0f);
}

}  // namespace Out_Module

/*
 * Takes one won prize from the opener's arguments to a grant or a refusal, then reports the
 * outcome. SendPanelShowArgs resets what the last showing left, enters the prize in the pending
 * claims and lays the panel out; the reward kind and the opener decide the ad type, which steers
 * both buttons. A claim ends in OnAdCallback and a refusal in OnAbandonAdCallback, directly or
 * after an ad, and both lead to Hide. TriggerPanelHideEvent then reads hasWatchRV to tell the
 * opener which it was, so that flag must be set before the panel is hidden.
 */
#include "rewards/Pop_GetSingleReward.h"

#include <algorithm>
#include <string>

#include "ads/AdsManager.h"
#include "bingo/CardGenerate.h"
#include "config/ConfigManager.h"
#include "core/ExtensionManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/PendingClaims.h"
#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "ui/ButtonClickEvents.h"
#include "ui/LanguageManager.h"
#include "ui/SpriteManager.h"
#include "ui/ToolManager.h"
#include "ui/UIManager.h"

namespace Out_Module {

namespace {

using engine::ui::Vec2;

const std::string& Text(LanguageAreaEnum area) { return LanguageManager::GetMultiLanguageByArea(area); }

Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

}  // namespace

Pop_GetSingleReward::Pop_GetSingleReward(engine::ui::View& root)
    : UIPanel(PanelType::GetSingleRewardPanel, root),
      VX_BIND(animator, ""),
      VX_BIND(closeButton, "Content/Close"),
      VX_BIND(titleGo, "Content/Title"),
      VX_BIND(lightGo, "Content/Light"),
      VX_BIND(rewardImage, "Content/Reward"),
      VX_BIND(reward_nameText, "Content/Name"),
      VX_BIND(claimButton, "Content/Claim"),
      VX_BIND(adGo, "Content/Claim/Ad"),
      VX_BIND(all_fragmentGo, "Content/Fragments"),
      VX_BIND(textClaim, "Content/Claim/Text"),
      VX_BIND(textTitle, "Content/Title/Text"),
      VX_BIND(textNothanks, "Content/NoThanks"),
      nothanksButton_(Bind<engine::ui::Button>("nothanksButton", "Content/NoThanks")),
      content_(BindView("content", "Content")),
      plate_(BindView("plate", "Content/Plate")) {
    // These places are read once, before any showing moves the views. FitPlateToRows computes from
    // them and not from the current places, so shifts don't add up from one showing to the next.
    contentPos_ = content_.AnchoredPosition();
    platePos_ = plate_.AnchoredPosition();
    plateSize_ = plate_.Size();
    claimPos_ = claimButton.Owner().AnchoredPosition();
    noThanksPos_ = nothanksButton_.Owner().AnchoredPosition();
    // Each slot binds three views under its own template path; the bracketed index keeps the
    // binding names of the four slots apart.
    for (int i = 0; i < FragmentSlots; ++i) {
        const std::string slot = "Content/Fragments/Slot" + std::to_string(i);
        const std::string index = "[" + std::to_string(i) + "]";
        all_fragment_icons[i] = &Bind<engine::ui::Image>("all_fragment_icons" + index, slot + "/Icon");
        all_fragment_progress[i] = &Bind<engine::ui::Image>("all_fragment_progress" + index, slot + "/Bar/Fill");
        all_fragment_progress_text[i] = &Bind<engine::ui::Text>("all_fragment_progress_text" + index, slot + "/Text");
    }
    rewardImageOriginPos = rewardImage.Owner().LocalPosition();
    ButtonClickEvents::AddClickEvent(claimButton, [this] { OnClaimButtonClick(); });
    ButtonClickEvents::AddClickEvent(closeButton, [this] { OnCloseButtonClick(); });
    // The close button and "No, thanks" share one handler, so refusing has the same result
    // whichever is pressed.
    ButtonClickEvents::AddClickEvent(nothanksButton_, [this] { OnCloseButtonClick(); });
}

// Writes just the two texts that are the same for every prize. The claim caption and the name
// depend on the prize and are written by ShowReward and LayOutClaimCaption.
void Pop_GetSingleReward::SetContent() {
    textTitle.SetText(Text(LanguageAreaEnum::CONGRATULATIONS_i));
    textNothanks.SetText(Text(LanguageAreaEnum::No_Thanks));
}

void Pop_GetSingleReward::SendPanelShowArgs(PanelType from, const std::vector<int>& args) {
    // Counted before anything else, even before the arguments are checked, so a callback still
    // pending from an earlier showing is outdated from here on.
    ++showing_;
    fromPanelType = from;
    // Must be cleared before the early return below: hiding reports this flag, and a value left
    // from the last claim would report a grant that did not happen.
    hasWatchRV = false;
    needFlyFragment = false;
    clickAdTime = 0;
    // FlyFragment switches the animator off and hides most of the views, and OnAdCallback disables
    // the claim button. The panel object is reused, so each of these is undone here.
    animator.SetEnabled(true);
    claimButton.SetInteractable(true);
    for (engine::ui::View* v : {&titleGo, &closeButton.Owner(), &reward_nameText.Owner(), &claimButton.Owner(), &lightGo,
                                &rewardImage.Owner()})
        v->SetActive(true);
    engine::ui::View& icon = rewardImage.Owner();
    // After a fragment flight the icon still sits on its slot, shrunk to FragmentLandScale.
    // ShowReward later changes only x, so y has to be restored here.
    icon.SetLocalPosition(rewardImageOriginPos);
    icon.SetLocalScale({1, 1});
    if (args.size() < 2) {
        // An opener's mistake: nothing to show, so the panel closes and reports nothing granted.
        engine::Log::Error("single reward panel opened without [kind, amount]");
        Hide();
        return;
    }
    rewardType = static_cast<Reward>(args[0]);
    rewardNum = args[1];
    // A prize this panel still held (shown again over itself) goes, as it went before the record kept it.
    PendingClaims::Close(claimId_, false);
    // The price of this prize is paid already: the record keeps it until it is credited or given up.
    claimId_ = PendingClaims::Open(PanelType::GetSingleRewardPanel, from, rewardType, rewardNum, 1, -1,
                                   PendingClaims::AdoptedId(PanelType::GetSingleRewardPanel, args));
    ShowReward();
}

// Works out everything visible from rewardType, rewardNum and fromPanelType, which must be set
// first. Each branch of the switch picks an ad type and a name text; the layout steps after it
// depend on those choices.
void Pop_GetSingleReward::ShowReward() {
    // The cash fragment's picture differs by payment name; the other kinds find theirs by the name
    // of their enum value.
    if (rewardType == Reward::CashFragment)
        SpriteManager::SetImage(rewardImage, SpriteManager::GetSprite(SpriteAtlas_Name::DrawPhone,
                                                                      "Fragment_Cash_" +
                                                                          LanguageManager::GetDifferentCountryPayName()));
    else
        SpriteManager::SetImage(rewardImage,
                                SpriteManager::GetSprite(SpriteAtlas_Name::GetSingleReward, engine::EnumName(rewardType)));
    textClaim.SetText(Text(LanguageAreaEnum::CLAIM));
    // Hidden by default; LayOutClaimCaption shows it again for a doubling video.
    textNothanks.Owner().SetActive(false);

    bool fragmentRow = false;
    float iconX = 0;
    switch (rewardType) {
        case Reward::Cash:
        case Reward::ManyCash:
            adType = AdType::RV;
            reward_nameText.SetText(
                Text(LanguageAreaEnum::Lucky_Money) + "\n" +
                LanguageManager::Format(Text(LanguageAreaEnum::Money_Symbol),
                                        ExtensionManager::GetCashShowString(rewardNum, false)));
            break;
        case Reward::Gold:
        case Reward::ManyGold:
            // Gold is a balance, not a prize: it shows its amount and has no fragment row.
            adType = AdType::RV;
            reward_nameText.SetText(ExtensionManager::GetTokenShowString(rewardNum));
            break;
        case Reward::AmazonCard:
            adType = AdType::IV;
            reward_nameText.SetText(ConfigManager::GetRewardDescription(Reward::AmazonCard));
            break;
        case Reward::PlayBingoTicket:
            // The same ticket has two prices: from the key boxes the video doubles it, from
            // elsewhere the video is needed to get it at all.
            adType = fromPanelType == PanelType::DrawBoxPanel ? AdType::RvDouble : AdType::RV;
            reward_nameText.SetText(LanguageManager::Format(Text(LanguageAreaEnum::PlayBingoTicket), rewardNum));
            break;
        case Reward::Key:
            adType = AdType::RvDouble;
            reward_nameText.SetText(ConfigManager::GetRewardDescription(Reward::Key));
            break;
        // Takes the kinds not listed above, not just prize fragments, so the row of slots depends
        // on IsPrizeFragment while the icon shift applies to all of them.
        default:
            fragmentRow = IsPrizeFragment(rewardType);
            adType = fromPanelType == PanelType::DrawPhonePanel ? AdType::IV : AdType::RV;
            reward_nameText.SetText(ConfigManager::GetRewardDescription(rewardType));
            iconX = FragmentIconX;
            if (GameManager::SaveData().isFirstEnterDrawPhone) GameManager::SetHasFirstEnterDrawPhone();
            break;
    }
    engine::ui::View& icon = rewardImage.Owner();
    icon.SetLocalPosition({iconX, icon.LocalPosition().y});
    all_fragmentGo.SetActive(fragmentRow);
    // The order of these three steps matters. The caption step decides whether "No, thanks" shows,
    // and FitPlateToRows measures which rows are active, so it comes last.
    if (fragmentRow) FillFragmentRow();
    LayOutClaimCaption();
    FitPlateToRows();
}

// Works with y pointing up and views placed by their centres. Example without the fragment row:
// name bottom 0, claim button centred at -250 and 100 high, so its top is -200. The rise is 0 - 55
// + 200 = 145, and the button's bottom goes from -300 to -155.
void Pop_GetSingleReward::FitPlateToRows() {
    // The room between the name and the first button, and between the last button and the plate's edge, as the
    // template has them with every row shown.
    constexpr float kGapUnderName = 55;
    const engine::ui::View& name = reward_nameText.Owner();
    engine::ui::View& claim = claimButton.Owner();
    engine::ui::View& noThanks = nothanksButton_.Owner();
    const float nameBottom = name.AnchoredPosition().y - name.Size().y / 2;
    const float claimTop = claimPos_.y + claim.Size().y / 2;
    const float rise = all_fragmentGo.ActiveSelf() ? 0.0f : std::max(0.0f, (nameBottom - kGapUnderName) - claimTop);
    claim.SetAnchoredPosition({claimPos_.x, claimPos_.y + rise});
    noThanks.SetAnchoredPosition({noThanksPos_.x, noThanksPos_.y + rise});

    const float plateTop = platePos_.y + plateSize_.y / 2;
    const float templateBottom = platePos_.y - plateSize_.y / 2;
    // Measured from the template's place of "No, thanks", not the raised one. With its bottom at
    // -450 and the plate's at -500 the margin is 50; if the claim button is then lowest at -155,
    // the plate ends at -205.
    const float margin = (noThanksPos_.y - noThanks.Size().y / 2) - templateBottom;
    const float lowest = noThanks.ActiveSelf() ? noThanks.AnchoredPosition().y - noThanks.Size().y / 2
                                               : claim.AnchoredPosition().y - claim.Size().y / 2;
    // Keeps the plate at least 1 high, whatever the views measure.
    const float bottom = std::min(plateTop - 1, lowest - margin);
    plate_.SetSize({plateSize_.x, plateTop - bottom});
    plate_.SetAnchoredPosition({platePos_.x, (plateTop + bottom) / 2});
    // Half of what the plate lost moves the whole up, so it stays centred, as far as a short screen leaves the
    // ribbon room above it.
    constexpr float kRoomAboveRibbon = 20;
    const float ribbonTop = titleGo.AnchoredPosition().y + titleGo.Size().y / 2;
    // The distance the ribbon can still rise, counted from the top of the root view. It is
    // negative when the ribbon is already too high.
    const float room = Root().Size().y / 2 - kRoomAboveRibbon - (contentPos_.y + ribbonTop);
    // The upper bound is raised to 0 because std::clamp needs its bounds in order. In the example
    // the plate's bottom rose by 295, so the content moves up 147.5, or less if the room is
    // smaller.
    const float lift = std::clamp((bottom - templateBottom) / 2, 0.0f, std::max(0.0f, room));
    content_.SetAnchoredPosition({contentPos_.x, contentPos_.y + lift});
}

// Puts the won kind into a random slot and fills the others with different fragments for show. The
// kinds are kept in all_fragment_type so that FlyFragment can find the winning slot later.
void Pop_GetSingleReward::FillFragmentRow() {
    needFlyFragment = true;
    all_fragment_type.clear();
    const int wonSlot = engine::Random::Shared().Range(0, FragmentSlots);
    // The exclusion list starts with the won kind and grows with each pick, so that the fillers
    // repeat neither it nor one another.
    std::vector<Reward> shown{rewardType};
    for (int i = 0; i < FragmentSlots; ++i) {
        Reward kind = rewardType;
        if (i != wonSlot) {
            kind = ConfigManager::GetRandomFragmentExceptReward(shown);
            shown.push_back(kind);
        }
        all_fragment_type.push_back(kind);
        SpriteManager::SetImage(*all_fragment_icons[i],
                                SpriteManager::GetSprite(SpriteAtlas_Name::GetSingleReward, engine::EnumName(kind)));
        // Must follow the push_back, since the refresh looks up the kind by slot.
        RefreshFragmentSlot(static_cast<std::size_t>(i));
    }
}

// Reads the balance anew on each call. It runs once while the row is filled, before the grant, and
// again after the flight, when the winning slot shows the increased count. Holding 3 of 10 fills
// the bar to 0.3.
void Pop_GetSingleReward::RefreshFragmentSlot(std::size_t slot) {
    const Reward kind = all_fragment_type[slot];
    const int held = GameManager::GetRewardValue(kind);
    const int needed = ConfigManager::GetFragmentMax(kind);
    // A target of 0 would divide by zero; the bar then stays empty.
    all_fragment_progress[slot]->SetFillAmount(needed == 0 ? 0.0f : static_cast<float>(held) / static_cast<float>(needed));
    all_fragment_progress_text[slot]->SetText(ExtensionManager::GetTokenShowString(held) + "/" +
                                              ExtensionManager::GetTokenShowString(needed));
}

void Pop_GetSingleReward::LayOutClaimCaption() {
    if (adType == AdType::RV || adType == AdType::RvDouble) {
        adGo.SetActive(true);
        if (GameManager::isIOS && !GameManager::SaveData().isPackBThisTime) adGo.SetSize({0, 0});
        if (adType == AdType::RvDouble) {
            // The name text still shows the single amount; the doubling itself happens in
            // OnAdCallback.
            textClaim.SetText(Text(LanguageAreaEnum::GET) + "x2");
            textNothanks.Owner().SetActive(true);
        }
        // The caption starts right after the mark, however long the language makes it.
        textClaim.SetAlignment(engine::ui::TextAnchor::MiddleLeft);
        ToolManager::SetMiddleAnchor(adGo, textClaim.Owner(), 20.0f);
        return;
    }
    adGo.SetActive(false);
    // Undoes the left alignment and the offset that an earlier showing with a video mark may have
    // left on the caption.
    textClaim.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    textClaim.Owner().SetLocalPosition({0, 0});
}

// Each text ends in a comma because AdDescription appends the action and the kind: gold claimed
// from the dice panel gives "骰子,获得奖励:金币". An unlisted opener is logged but still yields a text.
std::string Pop_GetSingleReward::SourceText(PanelType from) {
    switch (from) {
        case PanelType::Mini_Dice: return "骰子,";
        case PanelType::MainMenu: return "礼盒气球,";
        case PanelType::TaskPanel: return "任务完成,";
        case PanelType::DrawBoxPanel: return "钥匙宝箱,";
        case PanelType::DrawPhonePanel: return "抽实物碎片,";
        case PanelType::WheelPanel: return "转盘,";
        default:
            engine::Log::Error("error");
            return "未知位置,";
    }
}

std::string Pop_GetSingleReward::KindText(Reward reward) {
    switch (reward) {
        case Reward::Gold:
        case Reward::ManyGold: return "金币";
        case Reward::Cash:
        case Reward::ManyCash: return "现金";
        case Reward::AmazonCard: return "亚马逊卡";
        case Reward::PlayBingoTicket: return "bingo卡";
        case Reward::Key: return "钥匙";
        case Reward::CashFragment: return "现金碎片";
        case Reward::Ball: return "额外的bingo球";
        default:
            // Prize fragments are recognised by a predicate, so they cannot be a case label and
            // are tested here.
            if (IsPrizeFragment(reward)) return "实物碎片";
            return "错误的奖励" + engine::EnumName(reward);
    }
}

std::string Pop_GetSingleReward::AdDescription(bool claim) const {
    return SourceText(fromPanelType) + (claim ? "获得奖励:" : "放弃奖励:") + KindText(rewardType);
}

void Pop_GetSingleReward::OnClaimButtonClick() {
    const std::uint64_t showing = showing_;
    // A video that ends after this showing was closed (or replaced) pays nothing into it.
    const auto grant = [this, showing] {
        // Both tests are needed: the number catches a panel that was shown again, and the active
        // check catches one that was closed and not reopened, as hiding leaves showing_ unchanged.
        if (showing == showing_ && Root().ActiveSelf()) OnAdCallback();
    };
    switch (adType) {
        // ShowReward sets one of the other three types in every branch, so this covers only the
        // field's initial value.
        case AdType::NoAd: OnAdCallback(); return;
        case AdType::RV:
        case AdType::RvDouble:
            ++clickAdTime;
            if (!AdsManager::_instance) {
                // The panel stays open with its prize still pending, and the player can leave
                // through the close button.
                engine::Log::Error("no ad manager: the reward cannot be claimed");
                return;
            }
            // A video that cannot come leaves the player what "No, thanks" would have given (the keys).
            AdsManager::_instance->ShowRewardVideo(
                grant, clickAdTime, AdDescription(true),
                [this, showing] {
                    if (showing == showing_ && Root().ActiveSelf()) OnAbandonAdCallback();
                },
                &Root());
            return;
        case AdType::IV:
            // Unlike a rewarded video, a missing interstitial does not block the claim: without an
            // ad manager the reward is granted at once.
            if (AdsManager::_instance) AdsManager::_instance->ShowInterstialAd(grant, AdDescription(true));
            else OnAdCallback();
            return;
    }
}

void Pop_GetSingleReward::OnAdCallback() {
    // Grants once per showing, even if the button or an ad calls back again.
    if (hasWatchRV) return;
    hasWatchRV = true;
    // Changes the field itself, so the credit, the flying keys and the card reward below all use
    // the doubled amount: 3 keys become 6.
    if (adType == AdType::RvDouble) rewardNum *= 2;
    if (rewardType == Reward::PlayBingoTicket) {
        if (GameManager::Instance) GameManager::Instance->ChangeCardNum(rewardNum, PanelType::GetSingleRewardPanel);
    } else {
        GameManager::AddReward(rewardType, rewardNum, true);
    }
    // Credited: the prize leaves the record in the same save.
    PendingClaims::Close(claimId_, true);
    // Hiding closes claimId_ once more, so it is zeroed to keep that call from touching the
    // settled entry.
    claimId_ = 0;
    if (rewardType == Reward::Key) UIManager::Fly_Reward(Reward::Key, rewardNum, rewardImage.Owner().WorldPosition());
    if (fromPanelType == PanelType::DrawBoxPanel || fromPanelType == PanelType::WheelPanel) {
        if (CardGenerate::Instance) CardGenerate::Instance->GainCardReward(rewardType, rewardNum);
    } else if (fromPanelType == PanelType::DrawPhonePanel) {
        GameManager::SendAdjustDrawRewardsEvent(rewardType, true);
    }
    // The fragment flight keeps the panel open for a while after the grant, so further claims are
    // shut off first.
    claimButton.SetInteractable(false);
    if (needFlyFragment)
        Tasks().Start(FlyTaskName, FlyFragment());
    else
        Hide();
}

// Refusing a doubling offer shows an interstitial before the panel closes; for the other types it
// closes straight away.
void Pop_GetSingleReward::OnCloseButtonClick() {
    if (adType != AdType::RvDouble) {
        OnAbandonAdCallback();
        return;
    }
    const std::uint64_t showing = showing_;
    const auto abandon = [this, showing] {
        if (showing == showing_ && Root().ActiveSelf()) OnAbandonAdCallback();
    };
    if (AdsManager::_instance) AdsManager::_instance->ShowInterstialAd(abandon, AdDescription(false));
    else OnAbandonAdCallback();
}

void Pop_GetSingleReward::OnAbandonAdCallback() {
    if (!Root().ActiveSelf()) return;
    // Keys are kept even when the doubling is refused, but in the single amount: 3 keys stay 3.
    // hasWatchRV remains false, so the opener is still told 0.
    if (rewardType == Reward::Key) {
        GameManager::AddReward(Reward::Key, rewardNum, true);
        UIManager::Fly_Reward(Reward::Key, rewardNum, rewardImage.Owner().WorldPosition());
    }
    PendingClaims::Close(claimId_, false);
    claimId_ = 0;
    Hide();
}

// A coroutine that moves the reward image onto its slot over several frames, then shows the new
// count and hides the panel. It starts after the credit in OnAdCallback.
engine::Task Pop_GetSingleReward::FlyFragment() {
    // Stopped first so that the animation does not compete with the positions and scales set
    // below.
    animator.SetEnabled(false);
    for (engine::ui::View* v : {&titleGo, &closeButton.Owner(), &reward_nameText.Owner(), &claimButton.Owner(), &lightGo})
        v->SetActive(false);
    // The size of the list stands for "not found" until a slot matches.
    std::size_t target = all_fragment_type.size();
    for (std::size_t i = 0; i < all_fragment_type.size(); ++i) {
        if (all_fragment_type[i] == rewardType) {
            target = i;
            break;
        }
    }
    if (target == all_fragment_type.size()) {
        // No slot shows the prize: nothing to fly to, and the panel must not stay up without its buttons.
        Hide();
        co_return;
    }
    engine::ui::View& icon = rewardImage.Owner();
    // World positions are used because the reward image and the slot icon have different parents,
    // so their local places cannot be compared.
    const Vec2 from = icon.WorldPosition();
    const Vec2 to = all_fragment_icons[target]->Owner().WorldPosition();
    float progress = 0;
    for (;;) {
        // Elapsed time is added directly, so the flight lasts one unit of clock time. The cap
        // makes the last step land exactly: 0.95 + 0.1 becomes 1.
        progress = std::min(progress + static_cast<float>(Tasks().Loop().Clock().DeltaTime()), 1.0f);
        icon.SetWorldPosition(Lerp(from, to, progress));
        // Shrinks in step with the movement, from 1 to 0.289; halfway the scale is 0.6445.
        const float s = 1.0f + (FragmentLandScale - 1.0f) * progress;
        icon.SetLocalScale({s, s});
        if (progress >= 1.0f) break;
        co_await engine::NextFrame{};
    }
    icon.SetActive(false);
    RefreshFragmentSlot(target);
    // Leaves the updated count on view before the panel goes.
    co_await engine::WaitSeconds{1.0};
    Hide();
}

void Pop_GetSingleReward::Hide() { UIManager::HidePanel(Root()); }

// Settles the showing however it ended. The order is record first, then the key boxes if they are
// due, then the report to the opener.
void Pop_GetSingleReward::TriggerPanelHideEvent() {
    // Closed without a claim (or hidden from outside): the prize is given up.
    PendingClaims::Close(claimId_, hasWatchRV);
    claimId_ = 0;
    const int claimed = hasWatchRV ? 1 : 0;
    bool reported = false;
    // Looks at the stock and not at the claim, so a third key opens the boxes even if the doubling
    // was refused.
    if (rewardType == Reward::Key && GameManager::SaveData().key > 2) {
        UIManager::ShowPanel(PanelType::DrawBoxPanel, fromPanelType, {});
        // The key boxes report to the opener later; without them the opener hears from this panel.
        reported = UIManager::PanelShow(PanelType::DrawBoxPanel);
        if (!reported) engine::Log::Warn("key boxes could not be shown; the single reward panel reports instead");
    }
    if (!reported) UIManager::SendMessageToPanel(PanelType::GetSingleRewardPanel, fromPanelType, {claimed});
    // A claimed prize has already sent its event from OnAdCallback, so only an unclaimed one is
    // sent here.
    if (!hasWatchRV && fromPanelType == PanelType::DrawPhonePanel)
        GameManager::SendAdjustDrawRewardsEvent(rewardType, false);
}

}  // namespace Out_Module

#include "bingo/Card_Item.h"

#include <charconv>

#include "bingo/CardGenerate.h"
#include "bingo/PlayViews.h"
#include "config/ConfigManager.h"
#include "core/Counters.h"
#include "core/ExtensionManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"
#include "ui/SpriteManager.h"
#include "ui/UIManager.h"

namespace Out_Module {
namespace {

using engine::ui::View;

using play::SetShown;

// The pop-up's colours: gold and keys in yellow, cash in green.
constexpr engine::ui::Color kGoldColor{1.0f, 0.84f, 0.23f, 1};
constexpr engine::ui::Color kCashColor{0.33f, 0.95f, 0.52f, 1};
// Coins that fly from a paying cell to its counter.
constexpr int kCoinsPerCell = 4;

std::string Decimal(int n) {
    // The longest int, "-2147483648", takes 11 characters, so the conversion always fits. to_chars
    // writes no terminator, hence the string is built from its end pointer.
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    return std::string(digits, end);
}

}  // namespace

Card_Item::Card_Item(View& view, CardGenerate& play)
    : ViewBinder(PanelType::GamePanel, view, ErrorPath::BelowRow),
      VX_BIND(rewardImage, "Reward"),
      VX_BIND(rewardAnimator, "Reward"),
      VX_BIND(numAnimator, ""),
      VX_BIND(bingoEffect, "Open"),
      VX_BIND(afterBingoLockImage, "Lock"),
      VX_BIND(numText, "Num"),
      VX_BIND(button, ""),
      VX_BIND(click_bingo_effectAnimator, "Open"),
      VX_BIND(click_bingo_rewardAnimation, "Popup"),
      VX_BIND(reward_animation_reward_iconImage, "Popup/Icon"),
      VX_BIND(reward_animation_reward_numText, "Popup/Num"),
      VX_BIND(propsEffect, "Props"),
      VX_BIND(lineLight, "Line"),
      play_(play),
      rect_(view) {
    popupAnchorMin_ = click_bingo_rewardAnimation.AnchorMin();
    popupAnchorMax_ = click_bingo_rewardAnimation.AnchorMax();
    button.AddClick([this] { OnButtonClick(); });
    // The pop-up and the reward-change effect put themselves away when their animation is over.
    if (auto* popup = click_bingo_rewardAnimation.Get<engine::ui::Animator>())
        popup->On("OnPopupEnd", [this] { SetShown(click_bingo_rewardAnimation, false); });
    if (auto* props = propsEffect.Get<engine::ui::Animator>())
        props->On("OnPropEffectEnd", [this] { SetShown(propsEffect, false); });
}

void Card_Item::Init(int x, int y, int index, int num, bool hasOpen, Reward reward, int numSize, Reward bingoReward) {
    SetShown(click_bingo_rewardAnimation, false);
    SetShown(propsEffect, false);
    SetShown(lineLight, false);
    panelIndex = index;
    pos = {x, y};

    SetShown(numText.Owner(), !hasOpen);
    SetShown(bingoEffect, hasOpen);

    if (num != shownNum_) {
        numText.SetText(num == -1 ? std::string() : Decimal(num));
        shownNum_ = num;
    }
    numAnimator.SetBool("Notice", false);
    if (numSize != shownSize_) {
        numText.SetFontSize(static_cast<float>(numSize));
        shownSize_ = numSize;
    }

    SetShown(rewardImage.Owner(), !hasOpen);
    ShowRewardIcon(reward);
    cardReward = reward;

    if (bingoReward != Reward::Empty) {
        SpriteManager::SetImage(afterBingoLockImage, play_.RewardSprite(bingoReward));
        SetShown(afterBingoLockImage.Owner(), true);
    } else {
        SetShown(afterBingoLockImage.Owner(), false);
    }
}

// Changes the picture only: callers store cardReward themselves.
void Card_Item::ShowRewardIcon(Reward reward) {
    SpriteManager::SetImage(rewardImage, play_.RewardSprite(reward));
    // An empty cell's icon is blank: it need not be drawn at all.
    rewardImage.SetEnabled(reward != Reward::Empty);
}

void Card_Item::OnButtonClick() {
    // A refusal leaves the cell exactly as it was, without sound or payout.
    if (!play_.ClickCard(pos, panelIndex)) return;
    AfterOpen();
}

void Card_Item::ForceBingo() {
    if (!play_.ForceBingoCard(pos, panelIndex)) return;
    AfterOpen();
}

void Card_Item::AfterOpen() {
    AudioManager::PlayOneShot(AudioPlayArea::ClickCardBingo, false);
    SetShown(bingoEffect, true);
    SetShown(numText.Owner(), false);
    // An open cell no longer calls for a tap.
    numAnimator.SetBool("Notice", false);
    click_bingo_effectAnimator.Play("CardBingo");
    if (cardReward != Reward::Empty) PayReward();
    SetShown(rewardImage.Owner(), false);
}

void Card_Item::PayReward() {
    const int num = ConfigManager::GetCardRandomRewradNum(cardReward);
    Reward granted = Reward::Empty;
    int amount = 0;
    switch (cardReward) {
        case Reward::Gold:
        case Reward::ManyGold:
            granted = Reward::Gold;
            amount = cardReward == Reward::ManyGold ? SaturatingMul(3, num) : num;
            popupText_ = "+" + ExtensionManager::GetTokenShowString(amount);
            reward_animation_reward_numText.SetColor(kGoldColor);
            break;
        case Reward::Cash:
        case Reward::ManyCash: {
            granted = Reward::Cash;
            amount = cardReward == Reward::ManyCash ? SaturatingMul(3, num) : num;
            const std::string format = "+" + LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::Money_Symbol);
            popupText_ = LanguageManager::Format(format, ExtensionManager::GetCashShowString(amount, false));
            reward_animation_reward_numText.SetColor(kCashColor);
            break;
        }
        case Reward::Key:
            granted = Reward::Key;
            amount = num;
            popupText_ = "+" + ExtensionManager::GetTokenShowString(amount);
            reward_animation_reward_numText.SetColor(kGoldColor);
            break;
        default:
            break;
    }

    if (granted == Reward::Gold || granted == Reward::Cash) {
        SpriteManager::SetImage(reward_animation_reward_iconImage, play_.RewardSprite(granted));
        // The balance is credited now; its counter counts up when the coins flying to it land.
        GameManager::AddReward(granted, amount, false, false);
        UIManager::Fly_Reward(granted, kCoinsPerCell, rect_.WorldPosition(), false);
        play_.GainCardReward(granted, amount);
    } else if (granted == Reward::Key) {
        SpriteManager::SetImage(reward_animation_reward_iconImage, play_.RewardSprite(Reward::Key));
        GameManager::AddReward(Reward::Key, amount, true);
        UIManager::Fly_Reward(Reward::Key, amount, rect_.WorldPosition());
        play_.GainCardReward(Reward::Key, amount);
        // With the wheel about to open, the wheel opens the key boxes itself after its spins.
        if (GameManager::SaveData().key > 2 && !play_.GetWillShowWheelPanel()) {
            play_.Pause();
            play_.OpenKeyBoxes();
        }
    }
    reward_animation_reward_numText.SetText(popupText_);
    reward_animation_reward_numText.SetFontSize(static_cast<float>(shownSize_) * 0.48f);
    // The pop-up may be wider than the cell: the cell comes to the front while it shows, under the card's
    // "Bingo" overlay if that is up.
    rect_.SetAsLastSibling();
    play_.KeepBingoOverlayInFront(panelIndex);
    SetShown(click_bingo_rewardAnimation, true);
    KeepPopupInsideCard();
    if (auto* popup = click_bingo_rewardAnimation.Get<engine::ui::Animator>()) popup->Play("Show");
}

// The largest scale of the pop-up's "Show" animation (GamePanel template).
constexpr float kPopupPeakScale = 1.12f;

void Card_Item::KeepPopupInsideCard() {
    engine::ui::View& popup = click_bingo_rewardAnimation;
    const engine::ui::View* card = rect_.Parent();
    const float cellWidth = rect_.Size().x;
    if (!card || cellWidth <= 0) return;
    // The pop-up's animation owns its position, so it is moved by its anchors, from the template's each time:
    // the card may have been laid out afresh since the last showing.
    popup.SetAnchors(popupAnchorMin_, popupAnchorMax_);
    // Measured at its resting size (the animation starts from its own scale anyway) and kept in at the size its
    // pop overshoots to.
    popup.SetLocalScale({1, 1});
    engine::ui::Vec2 p[4];
    engine::ui::Vec2 c[4];
    popup.WorldCorners(p);
    card->WorldCorners(c);
    const float centre = (p[0].x + p[2].x) / 2;
    const float half = (p[2].x - p[0].x) / 2 * kPopupPeakScale;
    float shift = 0;
    if (centre - half < c[0].x) shift = c[0].x - (centre - half);
    else if (centre + half > c[2].x) shift = c[2].x - (centre + half);
    if (shift == 0) return;
    const float local = rect_.WorldToLocal({p[0].x + shift, p[0].y}).x - rect_.WorldToLocal(p[0]).x;
    const engine::ui::Vec2 move{local / cellWidth, 0};
    popup.SetAnchors(popupAnchorMin_ + move, popupAnchorMax_ + move);
}

void Card_Item::SetReward(Reward reward) {
    // The play's record changes first; if it refuses, the cell keeps its old reward and no effect
    // plays.
    if (!play_.SetCardReward(pos, panelIndex, reward)) return;
    ShowRewardIcon(reward);
    rewardAnimator.Play("RewardGenerate");
    cardReward = reward;
    SetShown(click_bingo_rewardAnimation, false);
    SetShown(propsEffect, true);
    if (auto* props = propsEffect.Get<engine::ui::Animator>()) props->Play("Play");
}

// A reward that is already ManyCash or ManyGold maps to itself, so a second call does not raise it
// further. Going through SetReward keeps the play's record in step with the cell.
void Card_Item::MultipleReward() {
    Reward next = cardReward;
    if (cardReward == Reward::Cash) next = Reward::ManyCash;
    else if (cardReward == Reward::Gold) next = Reward::ManyGold;
    SetReward(next);
}

void Card_Item::SetBingoRewardLockImage(int bingoReward) {
    // Looks the picture up by lock type, while Init picks its lock icon by Reward, so the two
    // values are not interchangeable.
    SpriteManager::SetImage(afterBingoLockImage, play_.LockSprite(bingoReward));
    SetShown(afterBingoLockImage.Owner(), true);
}

void Card_Item::LightForLine(bool on) {
    // Showing the light afresh replays its pop.
    if (on) SetShown(lineLight, false);
    SetShown(lineLight, on);
}

// Init clears the flag. Opening the cell ends the pulse by hiding the "Num" view, which carries
// this animator.
void Card_Item::NoticeThisCard() { numAnimator.SetBool("Notice", true); }

}  // namespace Out_Module

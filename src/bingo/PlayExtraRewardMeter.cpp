/*
 * Runs the meter as one endless coroutine that turns the play's count of opened cells into fill
 * steps, and each full meter into a reward flown to cells on the cards. The reward is drawn one
 * round ahead, so the icon shows what is coming while the meter fills. Clicks, the pause flag, the
 * images and the card items belong to the play and are shared with it; the lists of targets live
 * here and are valid for one flight. Opens made during a flight or a drain stay in the play's
 * counter and are taken one at a time afterwards.
 */
#include "bingo/PlayExtraRewardMeter.h"

#include <algorithm>

#include "bingo/CardGenerate.h"
#include "bingo/Card_Item.h"
#include "bingo/PlayViews.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "ui/AudioManager.h"
#include "ui/SpriteManager.h"

namespace Out_Module {
namespace {

using engine::ui::Vec2;
using engine::ui::View;

using play::Index;
using play::SetShown;

}  // namespace

PlayExtraRewardMeter::PlayExtraRewardMeter(CardGenerate& play) : play_(play) {
    // Room for every cell of a play, so that a running play does not grow the lists.
    targetPos_.reserve(4 * Columns_Count * Columns_Count);
    targetCells_.reserve(4 * Columns_Count * Columns_Count);
    scratchCells_.reserve(Columns_Count * Columns_Count);
}

void PlayExtraRewardMeter::SetFill(float fill) { play_.extra_reward_progress_fillImage.SetFillAmount(fill); }

void PlayExtraRewardMeter::SetIcon(ExtraReward kind) {
    SpriteManager::SetImage(play_.extra_reward_iconImage, play_.ExtraRewardSprite(kind));
    // Hiding and showing the icon replays its appear animation.
    View& icon = play_.extra_reward_iconImage.Owner();
    icon.SetActive(false);
    icon.SetActive(true);
}

engine::Task PlayExtraRewardMeter::Run(int panelNum) {
    currentProgress_ = 0;
    maxProgress_ = panelNum == 1 ? 2.0f : panelNum == 2 ? 3.0f : 4.0f;
    SetFill(0);
    // Also sets how many cells per card the reward reaches, which is used once the meter is full.
    extraRewardType_ = play_.RandomNextCardExtraReward(rewardCardNum_);
    SetIcon(extraRewardType_);

    for (;;) {
        // Waiting for an open by the player.
        while (!(play_.clickBingoCardTime > 0 && play_.Running())) co_await engine::NextFrame{};
        --play_.clickBingoCardTime;
        ++currentProgress_;
        // Starts from the fill as drawn: with three steps, the second open moves it from 1/3 to
        // 2/3.
        const float startProgress = play_.extra_reward_progress_fillImage.FillAmount();
        const float endProgress = static_cast<float>(currentProgress_) / maxProgress_;

        // Filling, about half a second.
        float timer = 0;
        for (;;) {
            timer += 2 * play_.FrameTime();
            SetFill(startProgress + (endProgress - startProgress) * std::clamp(timer, 0.0f, 1.0f));
            co_await engine::NextFrame{};
            // Tested after the yield, so the complete step is on screen for a frame. The timer
            // ends at 1 or slightly more, and the drain at the end of the round counts down from
            // that value.
            if (timer >= 1) break;
        }
        if (static_cast<float>(currentProgress_) < maxProgress_) continue;

        // Full.
        AudioManager::PlayOneShot(AudioPlayArea::ExtraRewardFill, false);
        currentProgress_ = 0;
        const ExtraReward kind = extraRewardType_;
        const auto& seen = GameManager::SaveData().hasFirstGetExtraReward;
        // A kind beyond the end of the saved list counts as not yet seen, so a shorter list still
        // brings up the introduction.
        if (kind != ExtraReward::Empty && !(Index(static_cast<int>(kind)) < seen.size() && seen[Index(static_cast<int>(kind))])) {
            play_.isPause = true;
            // If the panel does not open there is no closing to wait for, so the close handler is
            // called directly.
            if (!play_.OpenPanel(PanelType::FirstGetExtraRewardPanel, {static_cast<int>(kind)})) play_.AfterCloseFirstGetExtraReward();
        }
        SetIcon(kind);
        targetPos_.clear();
        targetCells_.clear();
        for (int i = 0; i < panelNum; ++i) {
            // One scratch list serves all cards; its cells are copied into the target lists before
            // the next card's draw.
            play_.RandomExtraRewardPos(kind, i, rewardCardNum_, scratchCells_);
            for (const Vector2Int cell : scratchCells_) {
                if (Index(i) >= play_.all_panel_cardItems.size()) break;
                Card_Item* item = play_.all_panel_cardItems[Index(i)][Index(cell.x)][Index(cell.y)];
                if (!item) continue;
                // Position and cell are added together, and a missing item adds neither, so index
                // k means the same target in both lists and in the flying images.
                targetPos_.push_back(item->Rect().WorldPosition());
                targetCells_.push_back({cell.x, cell.y, i});
            }
        }
        co_await engine::WaitSeconds{0.5};

        // Flight from the meter to the chosen cells; it stands still while the play is paused.
        const Vec2 start = play_.extra_reward_iconImage.Owner().WorldPosition();
        const int flyCount = static_cast<int>(targetPos_.size());
        const float side = 1.2f * play_.single_card.Rect().Size().x * play_.CardAreaScale();
        const Sprite* sprite = play_.ExtraRewardSprite(kind);
        for (int k = 0; k < flyCount; ++k) {
            // Has to run for each k before the flight, which indexes the flying images directly.
            engine::ui::Image& fly = play_.EnsureFlyImage(k);
            SpriteManager::SetImage(fly, sprite);
            fly.Owner().SetWorldPosition(start);
            fly.Owner().SetSize({side, side});
            SetShown(fly.Owner(), true);
        }
        float flyTimer = 0;
        float speed = 1.5f;
        while (flyTimer < 1) {
            // Yields before the pause test, so a held play still gives up the frame instead of
            // spinning in this loop.
            co_await engine::NextFrame{};
            if (!play_.Running()) continue;
            // Brakes over the last tenth, by 0.1 per frame rather than per second: from 1.5 it
            // takes about 12 frames to reach 0.3. Without that floor the speed would fall to zero
            // and the flight could stall short of its target.
            if (flyTimer > 0.9f) speed = std::clamp(speed - 0.1f, 0.3f, 3.0f);
            flyTimer += play_.FrameTime() * speed;
            // Clamped so that the last frame lands on the target instead of past it.
            const float t = std::clamp(flyTimer, 0.0f, 1.0f);
            for (int k = 0; k < flyCount; ++k)
                play_.extra_reward_flyImages[Index(k)]->Owner().SetWorldPosition(start + (targetPos_[Index(k)] - start) * t);
        }

        // Arrival.
        for (int k = 0; k < flyCount; ++k) {
            // Hidden before the item is checked, so an icon does not stay on screen when its cell
            // is gone.
            SetShown(play_.extra_reward_flyImages[Index(k)]->Owner(), false);
            const auto& [x, y, card] = targetCells_[Index(k)];
            Card_Item* item = play_.all_panel_cardItems[Index(card)][Index(x)][Index(y)];
            if (!item) continue;
            if (kind == ExtraReward::Star) item->ForceBingo();
            else if (kind == ExtraReward::TribleReward) item->MultipleReward();
            else if (kind == ExtraReward::ExtraGold) item->SetReward(Reward::Gold);
        }
        // Outside the loop, so the sound plays once however many cells were reached.
        if (kind == ExtraReward::Star) AudioManager::PlayOneShot(AudioPlayArea::StarReach, false);
        else if (kind == ExtraReward::TribleReward) AudioManager::PlayOneShot(AudioPlayArea::TripleReach, false);
        else if (kind == ExtraReward::ExtraGold) AudioManager::PlayOneShot(AudioPlayArea::ExtraGoldReach, false);
        co_await engine::WaitSeconds{0.5};

        // The next reward, then the meter drains.
        extraRewardType_ = play_.RandomNextCardExtraReward(rewardCardNum_);
        SetIcon(extraRewardType_);
        // Takes about half a second, like a fill step, and leaves the fill at 0, from which the
        // next round's first step starts.
        while (timer > 0) {
            timer -= 2 * play_.FrameTime();
            SetFill(std::clamp(timer, 0.0f, 1.0f));
            co_await engine::NextFrame{};
        }
        targetPos_.clear();
        targetCells_.clear();
    }
}

}  // namespace Out_Module

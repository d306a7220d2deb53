#pragma once

#include <array>
#include <vector>

#include "config/Vector2Int.h"
#include "core/Enums.h"
#include "engine/Task.h"
#include "engine/ui/Geometry.h"

namespace Out_Module {

class CardGenerate;

// The extra-reward meter of a play: each cell the player opens moves it a step (it fills in 2, 3 or 4 steps
// for 1, 2 or 4 cards); full, it flies its reward to cells drawn on every card (a star opens them, a triple
// multiplies their rewards, extra gold puts gold on them), draws the next reward and drains. Its task runs on
// the game panel's runner and stands still while the play is held.
class PlayExtraRewardMeter {
public:
    explicit PlayExtraRewardMeter(CardGenerate& play);

    // The meter's task for a play of `panelNum` cards; it never ends by itself.
    engine::Task Run(int panelNum);

    // The progress in steps, the steps that fill it and the reward it shows now.
    int Progress() const { return currentProgress_; }
    float MaxProgress() const { return maxProgress_; }
    ExtraReward Kind() const { return extraRewardType_; }

private:
    void SetFill(float fill);
    // Shows a reward on the meter's icon, replaying its appear animation.
    void SetIcon(ExtraReward kind);

    CardGenerate& play_;
    int currentProgress_ = 0;
    float maxProgress_ = 4;
    ExtraReward extraRewardType_ = ExtraReward::Empty;
    // Cells per card the current reward reaches.
    int rewardCardNum_ = 0;
    // Where the flying icons go: the cells' world positions and (x, y, card).
    std::vector<engine::ui::Vec2> targetPos_;
    std::vector<std::array<int, 3>> targetCells_;
    std::vector<Vector2Int> scratchCells_;
};

}  // namespace Out_Module

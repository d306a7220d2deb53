#pragma once

#include <array>
#include <string_view>

#include "core/Enums.h"

namespace Out_Module {

struct Sprite;

// The game atlas's sprites the play draws again and again (cell rewards, lock icons, balls, the meter's
// rewards, the key indicators), each looked up once and then kept.
class PlaySprites {
public:
    // `ballNames`: the ball sprite of each column.
    explicit PlaySprites(const std::array<std::string_view, 5>& ballNames) : ballNames_(ballNames) {}

    const Sprite* RewardFor(Reward reward);
    // Null (logged) for a value that is no BingoLockType.
    const Sprite* Lock(int bingoLockType);
    // Null outside the five columns.
    const Sprite* Ball(int column);
    const Sprite* ExtraRewardFor(ExtraReward kind);
    // A key indicator, lit or not.
    const Sprite* Key(bool on);

private:
    std::array<std::string_view, 5> ballNames_;
    std::array<const Sprite*, 24> rewardSprites_{};
    std::array<const Sprite*, 4> lockSprites_{};
    std::array<const Sprite*, 5> ballSprites_{};
    std::array<const Sprite*, 4> extraSprites_{};
    const Sprite* keyOn_ = nullptr;
    const Sprite* keyOff_ = nullptr;
};

}  // namespace Out_Module

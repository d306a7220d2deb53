#pragma once

#include <vector>

#include "bingo/CardGenerator.h"
#include "config/ConfigAsset.h"
#include "config/Vector2Int.h"
#include "core/Enums.h"

namespace Out_Module {

// The draws of the play's extra-reward meter: which reward the meter brings next, and which cells of a card
// it reaches. The play (CardGenerate) keeps the state they work on.
class PlayExtraRewardDraws {
public:
    // Draws the next reward from this play's copy of the configured entries, for a player holding `cash`
    // and `gold`; `drawn` counts the play's draws (the first three favour the entries that must come early)
    // and `rewardNum` takes how many cells per card the reward reaches. Empty (0 cells) when nothing is
    // eligible.
    static ExtraReward NextReward(std::vector<Config_CardExtraReward>& entries, int& drawn, int cash, int gold,
                                  int& rewardNum);
    // The cells of one card that `kind` reaches (at most needNum) into `out`, drawn from `source` (the card's
    // lists of cells the kind may take) and taken off it as the kind requires: a star takes a filler cell, extra
    // gold moves a cell without reward to `withReward`, a triple leaves the lists alone. None for a card with
    // all its lines (`finished`).
    static void PickCells(ExtraReward kind, ColumnLists& source, ColumnLists* withReward, int needNum,
                          bool finished, std::vector<Vector2Int>& out);
};

}  // namespace Out_Module

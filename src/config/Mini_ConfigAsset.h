#pragma once

#include <vector>

#include "config/ConfigRange.h"
#include "config/Vector2Int.h"
#include "core/Mini_Dice_GridType.h"
#include "engine/JsonMapper.h"

namespace Out_Module {

// One kind of dice-board cell: how many a board gets, its roll weight and its availability cap.
struct Mini_Config_DiceGrid {
    Mini_Dice_GridType gridType = Mini_Dice_GridType::Empty;
    int min = 0;
    int max = 0;
    int weight = 0;
    int limit = -1;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(gridType);
        VX_JSON_FIELD(min);
        VX_JSON_FIELD(max);
        VX_JSON_FIELD(weight);
        VX_JSON_FIELD(limit);
    }
};

// The gold and cash prizes of dice cells from a cash balance upward.
struct Mini_Config_DiceGridGoldCashReward {
    int minCashLimit = 0;
    ConfigRange cashRange;
    ConfigRange goldRange;
    std::vector<Vector2Int> randomMultipleAndWeight;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(minCashLimit);
        VX_JSON_FIELD(cashRange);
        VX_JSON_FIELD(goldRange);
        VX_JSON_FIELD(randomMultipleAndWeight);
    }
};

// The dice board tables ("Out_Module/Mini_Config").
struct Mini_ConfigAsset {
    std::vector<Mini_Config_DiceGrid> mini_Config_DiceGrids;
    std::vector<Mini_Config_DiceGridGoldCashReward> mini_Config_DiceGridGoldCashRewards;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(mini_Config_DiceGrids);
        VX_JSON_FIELD(mini_Config_DiceGridGoldCashRewards);
    }
};

}  // namespace Out_Module

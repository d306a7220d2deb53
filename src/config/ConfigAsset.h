/*
 * Declares the rows of the reward tables as plain structs with public fields and in-class
 * defaults, and gathers them in ConfigAsset, one vector per table. Each struct has a VisitFields
 * template that hands its fields in turn to whatever visitor is passed in. Nested data follows the
 * same pattern: ConfigAsset lists its vectors, their rows list their own fields, and Config_Task
 * goes one level deeper through Config_MultipleWeights. Nothing here checks values, row order or
 * list lengths, so those rules rest on the data and on the code that reads it.
 */
#pragma once

#include <string>
#include <vector>

#include "config/ConfigRange.h"
#include "config/Vector2Int.h"
#include "core/Enums.h"
#include "engine/JsonMapper.h"

namespace Out_Module {

// One balance tier of the rewards printed on card cells; rows rise by their limits.
struct Config_CardRandomReward {
    // Cash and gold each have their own limit in the same row, so an inserted row has to keep both
    // cash_max and gold_max rising.
    int cash_max = 0;
    int cash_cardNum = 0;
    int cash_rewardNum = 0;
    int gold_max = 0;
    int gold_cardNum = 0;
    int gold_rewardNum = 0;

    // A member added to the struct needs a line here as well, or the visitor never sees it and the
    // member keeps its default.
    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(cash_max);
        VX_JSON_FIELD(cash_cardNum);
        VX_JSON_FIELD(cash_rewardNum);
        VX_JSON_FIELD(gold_max);
        VX_JSON_FIELD(gold_cardNum);
        VX_JSON_FIELD(gold_rewardNum);
    }
};

// One kind on the extra-reward meter of a play.
struct Config_CardExtraReward {
    // A default-built row already counts as ExtraGold; unlike the Reward fields, this one does not
    // start as Empty.
    ExtraReward rewardType = ExtraReward::ExtraGold;
    int weight = 0;
    ConfigRange numRange;
    int mustBeInThreeTimes = 0;
    // The limit is a pair: a reward kind and a number for it. Left unset, it is Empty with 0.
    Reward appearLimitType = Reward::Empty;
    int appearLimitMax = 0;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(rewardType);
        VX_JSON_FIELD(weight);
        VX_JSON_FIELD(numRange);
        VX_JSON_FIELD(mustBeInThreeTimes);
        VX_JSON_FIELD(appearLimitType);
        VX_JSON_FIELD(appearLimitMax);
    }
};

// One sector of the prize wheel.
struct Config_WheelReward {
    Reward rewardType = Reward::Empty;
    int rewardNum = 0;
    int weight = 0;
    std::vector<int> blackBox;
    Reward appearLimitType = Reward::Empty;
    int appearLimitMax = 0;
    // The pair order is multiple first, weight second. Both halves are integers, so a swapped pair
    // still compiles and loads as a different table.
    std::vector<Vector2Int> randomMultipleAndWeight;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(rewardType);
        VX_JSON_FIELD(rewardNum);
        VX_JSON_FIELD(weight);
        VX_JSON_FIELD(blackBox);
        VX_JSON_FIELD(appearLimitType);
        VX_JSON_FIELD(appearLimitMax);
        VX_JSON_FIELD(randomMultipleAndWeight);
    }
};

// The (multiple, weight) table of one task reward kind.
struct Config_MultipleWeights {
    // Wraps the list in a struct of its own so that Config_Task can hold a vector of tables, each
    // visited as an object with a named field.
    std::vector<Vector2Int> multipleWeights;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(multipleWeights);
    }
};

// One daily task with its reward tiers.
struct Config_Task {
    std::string name;
    int id = 0;
    TaskType taskType = TaskType::PlayGame;
    int needTimes = 0;
    // Kinds, amounts and limits lie in separate vectors instead of one vector of rows. The struct
    // does not tie their lengths together, so a reward added to one list has to be matched in the
    // others by hand.
    std::vector<Reward> rewardTypes;
    std::vector<int> rewardNums;
    std::vector<Reward> appearLimitTypes;
    std::vector<int> appearLimitMaxes;
    // These two lists are separate from rewardTypes: they name the kinds that have a multiple
    // table and hold the tables themselves.
    std::vector<Reward> randomMultipleRewardTypes;
    std::vector<Config_MultipleWeights> randomMultipleAndWeights;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(name);
        VX_JSON_FIELD(id);
        VX_JSON_FIELD(taskType);
        VX_JSON_FIELD(needTimes);
        VX_JSON_FIELD(rewardTypes);
        VX_JSON_FIELD(rewardNums);
        VX_JSON_FIELD(appearLimitTypes);
        VX_JSON_FIELD(appearLimitMaxes);
        VX_JSON_FIELD(randomMultipleRewardTypes);
        VX_JSON_FIELD(randomMultipleAndWeights);
    }
};

// One prize target: fragments needed, and the balance limit while it can still be collected.
struct Config_Gift {
    Reward giftType = Reward::Empty;
    int redeemNeedNum = 0;
    // Same kind-and-number pair as in the prize rows, but under the shorter names limitType and
    // limitMax.
    Reward limitType = Reward::Empty;
    int limitMax = 0;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(giftType);
        VX_JSON_FIELD(redeemNeedNum);
        VX_JSON_FIELD(limitType);
        VX_JSON_FIELD(limitMax);
    }
};

// One lucky-spin prize.
struct Config_LuckySpin {
    Reward rewardType = Reward::Empty;
    // Weight comes before rewardNum here, while Config_WheelReward has them the other way round.
    // Both are int, so values copied by position from one table to the other would swap silently.
    int weight = 0;
    int rewardNum = 0;
    std::vector<int> blackBox;
    Reward appearLimitType = Reward::Empty;
    int appearLimitMax = 0;
    // A second amount beside rewardNum, which the other prize rows do not have; it starts at 0.
    int firstGetRewardNum = 0;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(rewardType);
        VX_JSON_FIELD(weight);
        VX_JSON_FIELD(rewardNum);
        VX_JSON_FIELD(blackBox);
        VX_JSON_FIELD(appearLimitType);
        VX_JSON_FIELD(appearLimitMax);
        VX_JSON_FIELD(firstGetRewardNum);
    }
};

// One extra-ball offer at the end of a play.
struct Config_MoreBall {
    int ballCount = 0;
    int weight = 0;
    // Stored on its own, not derived: the struct does not relate usefulCount and unUsefulCount to
    // ballCount.
    int usefulCount = 0;
    int unUsefulCount = 0;
    // A single number here, whereas the wheel, lucky-spin and key-box rows hold a list under the
    // same name.
    int blackBox = 0;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(ballCount);
        VX_JSON_FIELD(weight);
        VX_JSON_FIELD(usefulCount);
        VX_JSON_FIELD(unUsefulCount);
        VX_JSON_FIELD(blackBox);
    }
};

// One gift-balloon prize.
struct Config_GiftBallon {
    Reward rewardType = Reward::Empty;
    int weight = 0;
    int rewardNum = 0;
    // This row has the limit pair but no blackBox, unlike the otherwise similar Config_DrawBox.
    Reward appearLimitType = Reward::Empty;
    int appearLimitMax = 0;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(rewardType);
        VX_JSON_FIELD(weight);
        VX_JSON_FIELD(rewardNum);
        VX_JSON_FIELD(appearLimitType);
        VX_JSON_FIELD(appearLimitMax);
    }
};

// One key-box prize.
struct Config_DrawBox {
    Reward rewardType = Reward::Empty;
    int weight = 0;
    int rewardNum = 0;
    std::vector<int> blackBox;
    Reward appearLimitType = Reward::Empty;
    int appearLimitMax = 0;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(rewardType);
        VX_JSON_FIELD(weight);
        VX_JSON_FIELD(rewardNum);
        VX_JSON_FIELD(blackBox);
        VX_JSON_FIELD(appearLimitType);
        VX_JSON_FIELD(appearLimitMax);
    }
};

// One piggy-bank tier; rows rise by their limit.
struct Config_Pig {
    // Among positive limits, a row left at the default 0 keeps the rising order only in first
    // place.
    int maxTotalPigCash = 0;
    int rewardPigCashNum = 0;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(maxTotalPigCash);
        VX_JSON_FIELD(rewardPigCashNum);
    }
};

// The designer tables of the reward economy ("Out_Module/Config").
struct ConfigAsset {
    // Every table starts empty, so a reader has to cope with a vector that has no rows.
    std::vector<Config_CardRandomReward> config_CardRandomRewards;
    std::vector<Config_CardExtraReward> config_CardExtraRewards;
    std::vector<Config_WheelReward> config_WheelRewards;
    std::vector<Config_Task> config_Tasks;
    std::vector<Config_Gift> config_Gifts;
    std::vector<Config_LuckySpin> config_LuckySpins;
    std::vector<Config_MoreBall> config_MoreBalls;
    std::vector<Config_GiftBallon> config_GiftBallons;
    std::vector<Config_DrawBox> config_DrawBoxes;
    std::vector<Config_Pig> config_Pigs;

    template <class V>
    void VisitFields(V& visitor) {
        // A new table needs its row struct, a vector above and a line here; the visits run in the
        // order of the declarations.
        VX_JSON_FIELD(config_CardRandomRewards);
        VX_JSON_FIELD(config_CardExtraRewards);
        VX_JSON_FIELD(config_WheelRewards);
        VX_JSON_FIELD(config_Tasks);
        VX_JSON_FIELD(config_Gifts);
        VX_JSON_FIELD(config_LuckySpins);
        VX_JSON_FIELD(config_MoreBalls);
        VX_JSON_FIELD(config_GiftBallons);
        VX_JSON_FIELD(config_DrawBoxes);
        VX_JSON_FIELD(config_Pigs);
    }
};

}  // namespace Out_Module

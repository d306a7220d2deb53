#pragma once

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/ABTestAsset.h"
#include "config/ConfigAsset.h"
#include "config/ConfigState.h"
#include "config/Mini_ConfigAsset.h"
#include "config/RobotNameList.h"
#include "config/Vector2Int.h"
#include "core/Data7Int.h"
#include "core/Enums.h"
#include "core/Mini_Dice_GridType.h"
#include "core/RecordLimits.h"

namespace Out_Module {

// A configuration asset is missing or its tables cannot serve a draw that must not fail.
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Owns the designer tables and the game's constants, and makes every weighted draw over them.
class ConfigManager {
public:
    // Seconds per refilled card.
    static constexpr int NextBingoCardNeedSeconds = RecordLimits::NextBingoCardNeedSeconds;
    // The refill stops at this stock.
    static constexpr int MaxBingoCardNum = RecordLimits::MaxBingoCardNum;
    // A new player's stock.
    static constexpr int OriginBingoCardNum = 6;
    // Slots of the lucky spin.
    static constexpr int LuckySpinItemCount = RecordLimits::LuckySpinItemCount;
    // Daily limit of get-more-cards offers.
    static constexpr int GetMoreBingoCardsChancePerDay = 20;
    // Daily limit of extra-ball offers.
    static constexpr int GetMoreBallChancePerDay = 20;
    // The new player's cash gift (in-game cash, hundredths).
    static constexpr int NewPlayerRewardMoney = 5000;
    // Piggy-bank capacity and payout.
    static constexpr int MoneyBoxCashTargetExchangeNeedNum = RecordLimits::MoneyBoxCashTargetExchangeNeedNum;
    // Ads to watch while the bank is full before it pays out.
    static constexpr int Pig_Task_NeedAdTimes = 5;
    // Or cards to play while the bank is full.
    static constexpr int Pig_Task_NeedCardNum = 25;
    // Cells of the dice board.
    static constexpr int Mini_Dice_Grid_Count = RecordLimits::Mini_Dice_Grid_Count;
    // Dice throws per day.
    static constexpr int Mini_Dice_Energy_EveryDay = RecordLimits::Mini_Dice_Energy_EveryDay;
    // Lucky-spin energy per spin by spins taken; the last entry applies beyond the end.
    static constexpr std::array<int, 1> spinNeedBingoTime{5};

    // The cached assets, loaded by resource path when the cache is empty; nullptr when they cannot be loaded.
    static Out_Module::ConfigAsset* ConfigAsset();
    static Out_Module::RobotNameList* RobotNameList();
    static Out_Module::Mini_ConfigAsset* MiniConfigAsset();
    static Out_Module::ABTestAsset* ABTestAsset();
    // Forgets the cached assets so the next read loads them again (tests, and edits of the tables).
    static void ClearCache();

    // --- Card cells ---
    // The amount one cell reward of this kind pays at the player's balance tier.
    static int GetCardRandomRewradNum(Reward reward);
    // How many cells per card carry a reward of this kind (Cash or Gold) at the player's tier.
    static int GetCardRandomRewardCardNum(Reward reward);
    // A copy of the extra-reward meter table.
    static std::vector<Config_CardExtraReward> GetRandomExtraReward();

    // --- Wheel ---
    // (kind, amount) per sector; in pack A prize and gift-card sectors become 100 gold in the table itself.
    static std::vector<Vector2Int> GetWheelRewardAllocation();
    // The index of the drawn sector; throws ConfigError when the table leaves nothing to draw.
    static int GetRandomWheelReward(int& multiple, bool& needRandomMultiple);

    // --- Lucky spin and prize fragments ---
    // The kinds of the 8 lucky-spin slots: one ticket, one cash fragment, six distinct table kinds.
    static std::vector<Reward> GetDrawPhoneSpinRandomList();
    // Draws the winning slot's kind among the slots that can still win; Empty when none can.
    static Reward GetRandomLuckySpinReward(int& rewardNum, const std::vector<Reward>& rewardArray);
    // The amount shown on a lucky-spin slot of this kind.
    static int GetDrawPhoneSpinItemReawrdNum(Reward reward);
    // Lucky-spin energy the next spin costs.
    static int GetCurrentSpinNeedBingoTime();
    // One of the ten prize kinds, uniformly.
    static Reward GetRandomGiftFragment();
    // One of the ten prize kinds not in the array, uniformly.
    static Reward GetRandomFragmentExceptReward(const std::vector<Reward>& rewardArrary);
    // A copy of the prize-target table.
    static std::vector<Config_Gift> GetGiftConfig();
    // Fragments needed for a prize; -1 when the prize has no target.
    static int GetFragmentMax(Reward reward);
    // True while some prize target can still be collected.
    static bool CheckAnyFragmentInLimit();

    // The localised name of a reward kind that has one; empty for the rest.
    static std::string GetRewardDescription(Reward reward);

    // --- Extra balls ---
    // How many extra balls the next offer gives.
    static int GetRandomMoreBallNum();
    // How many of that many extra balls must hit closed cells.
    static int GetMoreBallUsefulCount(int ballCount);

    // --- Gift balloon ---
    // True while some gift-balloon prize can be drawn.
    static bool CheckWetherCanFlyGiftBallon();
    // Draws a gift-balloon prize; Empty when none can be drawn.
    static Reward GetRandomGiftBallonReward(int& rewardNum);

    // --- Key boxes ---
    // The prize of the (openBoxTimeThisPanel + 1)-th box of a visit.
    static Reward GetRandomdDrawBoxReward(int& rewardNum, int openBoxTimeThisPanel, bool isGold);

    // --- Piggy bank ---
    // Cash one payment puts into the bank at the lifetime intake plus the offset.
    static int GetRandomPigCash(int totalOffset);
    // True while the bank's lifetime intake has not passed the last tier.
    static bool CheckCanShowPig();

    // A rival's display name.
    static std::string GetRandomName();

    // --- Dice board ---
    // A new board of 23 cells.
    static std::vector<Mini_Dice_GridType> GetRandomMiniDiceGridType();
    // The roll weight of a cell kind, 0 while the kind is not available.
    static int GetDiceGridWeight(Mini_Dice_GridType gridType);
    // How far the next roll moves the token on the stored board (1 … 6); 0 when no cell within reach can be
    // drawn. The kind to land on is drawn by weight among the next six cells, then one of its cells evenly;
    // the finish (index 23) counts as an empty cell once it is within reach.
    static int GetRandomMiniDiceStep();
    // The prize of landing on a cell of this kind: the reward kind, its amount in `num` and, for gold and
    // cash, a drawn multiple in `multiple` (-1 when the tier has no multiples). Empty for kinds without one.
    static Reward GetDiceGridRewardAndMultiple(Mini_Dice_GridType gridType, int& num, int& multiple);

    // --- Tasks ---
    // The distinct task types in order of first appearance.
    static std::vector<int> GetTaskTypeData();
    // The task ids in table order, each once.
    static std::vector<int> GetTaskAll_ID();
    // One description per shown task, with its (id, kind, amount, multiple, count, target, state) alongside.
    static std::vector<std::string> GetTaskShowContent(std::vector<Data7Int>& id_rewardType_rewardNum_rewardMultiple_current_target_state);
    // True when a shown task has reached its count and is not claimed yet.
    static bool CheckTaskHasFinish();

    // --- A/B tests ---
    // True when the player's A/B mode lets the rank panel show after this many plays.
    static bool CheckCanShowRankPanel_AtABTest();
    // The game-over panel style of the player's A/B mode.
    static int GetGameOverPanelStyle_AtABTest();

    // Weighted pick over weights: the index taken, or -1 when nothing is taken.
    static int WeightedPick(const std::vector<int>& weights);

private:
    static Out_Module::ConfigAsset& Config();
    // The reward tier of a task at the player's balances; -1 when the task is not shown.
    static int TaskTier(const Config_Task& task, int gold, int cash);
    static bool IsEligible(Reward limitType, int limitMax);
    static bool IsDiceKindAvailable(Mini_Dice_GridType type, int limit, bool boardDraw);
    static const ABTestConfig* FindArea(ABTestArea area);
    static const ABTestModeData* LookUpMode(const ABTestConfig& config);

    static inline std::unique_ptr<Out_Module::ConfigAsset>& configAsset_ = configState().configAsset;
    static inline std::unique_ptr<Out_Module::RobotNameList>& robotNameList_ = configState().robotNameList;
    static inline std::unique_ptr<Out_Module::Mini_ConfigAsset>& miniConfigAsset_ = configState().miniConfigAsset;
    static inline std::unique_ptr<Out_Module::ABTestAsset>& abTestAsset_ = configState().abTestAsset;
};

}  // namespace Out_Module

#pragma once

namespace Out_Module {

// The game's fixed limits on the player record, which the core's upkeep and the configuration both need
// (ConfigManager publishes them under its own names).
struct RecordLimits {
    // Seconds per refilled card.
    static constexpr int NextBingoCardNeedSeconds = 600;
    // The refill stops at this stock.
    static constexpr int MaxBingoCardNum = 6;
    // Slots of the lucky spin.
    static constexpr int LuckySpinItemCount = 8;
    // Piggy-bank capacity and payout.
    static constexpr int MoneyBoxCashTargetExchangeNeedNum = 2000;
    // Cells of the dice board.
    static constexpr int Mini_Dice_Grid_Count = 23;
    // Dice throws per day.
    static constexpr int Mini_Dice_Energy_EveryDay = 20;
};

}  // namespace Out_Module

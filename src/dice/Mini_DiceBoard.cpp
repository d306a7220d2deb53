/*
 * Checks the stored dice cells, reads the token's place off them and swaps a damaged board for a
 * new one. The token stands on the last used cell, so the used cells must be an unbroken run from
 * cell 0.
 */
#include "dice/Mini_DiceBoard.h"

#include "config/ConfigManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/Log.h"

namespace Out_Module {

bool Mini_DiceBoard::IsSound(const std::vector<Mini_Dice_GridType>& grids, std::string& problem) {
    if (grids.size() != static_cast<std::size_t>(ConfigManager::Mini_Dice_Grid_Count)) {
        problem = "it has " + std::to_string(grids.size()) + " cells instead of " +
                  std::to_string(ConfigManager::Mini_Dice_Grid_Count);
        return false;
    }
    // Set by the first cell that is not used; Old, Gold, Old is refused at cell 2.
    bool unused = false;
    for (std::size_t i = 0; i < grids.size(); ++i) {
        const auto raw = static_cast<std::int32_t>(grids[i]);
        // The check takes Old as the lowest kind and Fragment as the highest, so a kind added
        // outside them is refused until these bounds move.
        if (raw < static_cast<std::int32_t>(Mini_Dice_GridType::Old) ||
            raw > static_cast<std::int32_t>(Mini_Dice_GridType::Fragment)) {
            problem = "cell " + std::to_string(i) + " holds the unknown kind " + std::to_string(raw);
            return false;
        }
        if (grids[i] != Mini_Dice_GridType::Old) {
            unused = true;
        } else if (unused) {
            problem = "cell " + std::to_string(i) + " is used after an unused cell";
            return false;
        }
    }
    return true;
}

int Mini_DiceBoard::TokenIndex(const std::vector<Mini_Dice_GridType>& grids) {
    int last = -1;
    for (std::size_t i = 0; i < grids.size(); ++i)
        if (grids[i] == Mini_Dice_GridType::Old) last = static_cast<int>(i);
    return last;
}

bool Mini_DiceBoard::RepairStoredBoard() {
    std::string problem;
    if (IsSound(GameManager::SaveData().mini_Dice_Grids, problem)) return false;
    engine::Log::Warn("the stored dice board is damaged ({}); a new board replaces it", problem);
    GameManager::RefreshDiceGridData();
    return true;
}

}  // namespace Out_Module

#pragma once

#include <string>
#include <vector>

#include "core/Mini_Dice_GridType.h"

namespace Out_Module {

// Reading the dice board as the player record stores it: 23 cells whose used cells form a prefix.
class Mini_DiceBoard {
public:
    // True when the stored cells make a board the dice panel can play: exactly 23 cells, every one of a known
    // kind, and the used cells a prefix of the track. Otherwise `problem` says what is wrong.
    static bool IsSound(const std::vector<Mini_Dice_GridType>& grids, std::string& problem);
    // Where the token stands: the last used cell, -1 before the first cell.
    static int TokenIndex(const std::vector<Mini_Dice_GridType>& grids);
    // Replaces a damaged board in the record with a new one, logging why; true when it did.
    static bool RepairStoredBoard();
};

}  // namespace Out_Module

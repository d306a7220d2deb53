#pragma once

#include "bingo/Card_Bingo_Calculate.h"
#include "bingo/CardGrid.h"
#include "core/Enums.h"

namespace Out_Module {

// One cell of a card during play.
struct Card_ItemData {
    int num = 0;                         // the number printed on the cell
    Reward reward = Reward::Empty;       // shown on the cell and paid when it opens
    Reward bingoReward = Reward::Empty;  // when not Empty, the cell view shows a lock image of it
    bool hasOpen = false;                // the cell has been opened
    Card_Bingo_Calculate _Calculate{};   // kept at its default during play

    bool operator==(const Card_ItemData&) const = default;
};

// The play record of one card, indexed [x][y].
using Card_ItemDataGrid = CardGrid<Card_ItemData>;

}  // namespace Out_Module

#pragma once

#include "bingo/CardGrid.h"
#include "core/Enums.h"
#include "engine/JsonMapper.h"

namespace Out_Module {

// One cell of a card while the generator builds it: its number and reward, and how many cells of
// each line through it are filled (-1 for a line the cell is not on).
struct Card_Bingo_Calculate {
    int num = 0;
    int horizontal = 0;
    int vertical = 0;
    int slopeA = 0;
    int slopeB = 0;
    int corner = 0;
    Reward reward = Reward::Empty;

    bool operator==(const Card_Bingo_Calculate&) const = default;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(num);
        VX_JSON_FIELD(horizontal);
        VX_JSON_FIELD(vertical);
        VX_JSON_FIELD(slopeA);
        VX_JSON_FIELD(slopeB);
        VX_JSON_FIELD(corner);
        VX_JSON_FIELD(reward);
    }
};

// The generation grid of one card, indexed [x][y].
using Card_Bingo_CalculateGrid = CardGrid<Card_Bingo_Calculate>;

// Resets a grid before any number is placed: no numbers, no rewards, the line markers of every
// cell, and the free centre counted as filled on its row, column and both diagonals.
void PrepareGenerationGrid(Card_Bingo_CalculateGrid& grid);

// Counts cell (x, y) as filled on every line through it.
void RecordFilledCell(Card_Bingo_CalculateGrid& grid, int x, int y);

// The number of complete lines on a generation grid: five rows, five columns, two diagonals and the
// corner line, so 0 ... 13.
int CheckBingoCount(const Card_Bingo_CalculateGrid& grid);

}  // namespace Out_Module

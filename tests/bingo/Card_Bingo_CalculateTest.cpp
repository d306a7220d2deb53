/*
 * Tests the line counters that a 5x5 grid keeps while a card is generated. A test takes a grid
 * from Prepared, feeds cells to RecordFilledCell one at a time, and then reads both the counters
 * stored in the cells and the total from CheckBingoCount. The centre counts as filled from the
 * start, so it is never recorded. Each case builds its own grid, because recording changes the
 * grid in place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bingo/Card_Bingo_Calculate.h"

namespace {
using namespace Out_Module;

// The first index is x and the second is y. Neither is range-checked, so both must lie in 0 to 4.
const Card_Bingo_Calculate& At(const Card_Bingo_CalculateGrid& g, int x, int y) {
    return g[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

Card_Bingo_CalculateGrid Prepared() {
    Card_Bingo_CalculateGrid grid{};
    PrepareGenerationGrid(grid);
    return grid;
}

TEST(GenerationGrid, PreparedGridMarksLinesAndCountsTheFreeCentre) {
    const Card_Bingo_CalculateGrid grid = Prepared();
    struct Case {
        int x, y;
        int horizontal, vertical, slopeA, slopeB, corner;
    };
    // A counter of -1 means the cell is not on that kind of line; 0 or more is the number of
    // filled cells on it. Cell (2,0) therefore has vertical 1, from the centre in its column, but
    // horizontal 0.
    const Case cases[] = {
        {0, 0, 0, 0, 1, -1, 0},  {4, 4, 0, 0, 1, -1, 0},   // corners on (k, k)
        {0, 4, 0, 0, -1, 1, 0},  {4, 0, 0, 0, -1, 1, 0},   // corners on (k, 4 - k)
        {2, 2, 1, 1, 1, 1, -1},                            // the centre lies on both diagonals
        {1, 1, 0, 0, 1, -1, -1}, {3, 1, 0, 0, -1, 1, -1},  // diagonal cells
        {2, 0, 0, 1, -1, -1, -1}, {0, 2, 1, 0, -1, -1, -1}, {1, 0, 0, 0, -1, -1, -1},
    };
    for (const Case& c : cases) {
        const Card_Bingo_Calculate& cell = At(grid, c.x, c.y);
        SCOPED_TRACE(testing::Message() << "(" << c.x << "," << c.y << ")");
        EXPECT_EQ(cell.num, -1);
        EXPECT_EQ(cell.reward, Reward::Empty);
        EXPECT_EQ(cell.horizontal, c.horizontal);
        EXPECT_EQ(cell.vertical, c.vertical);
        EXPECT_EQ(cell.slopeA, c.slopeA);
        EXPECT_EQ(cell.slopeB, c.slopeB);
        EXPECT_EQ(cell.corner, c.corner);
    }
    EXPECT_EQ(CheckBingoCount(grid), 0);
}

TEST(GenerationGrid, RecordingKeepsEveryLineConsistentAndCountsCompleteLines) {
    struct Case {
        const char* name;
        std::vector<Vector2Int> filled;
        int lines;
    };
    // Lines through the centre need four more cells, other rows and columns need five, and the
    // corners need four. The last case gives 3 because its two diagonals also fill all four
    // corners.
    const std::vector<Case> cases = {
        {"row through the centre needs four", {{0, 2}, {1, 2}, {3, 2}, {4, 2}}, 1},
        {"row 0 one short", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 0},
        {"column 0", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, 1},
        {"corners alone", {{0, 0}, {0, 4}, {4, 0}, {4, 4}}, 1},
        {"(k, 4 - k) diagonal with two corners", {{0, 4}, {1, 3}, {3, 1}, {4, 0}}, 1},
        {"(k, k) diagonal", {{0, 0}, {1, 1}, {3, 3}, {4, 4}}, 1},
        {"both diagonals share the centre and the corners", {{0, 0}, {1, 1}, {3, 3}, {4, 4}, {0, 4}, {1, 3}, {3, 1}, {4, 0}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Card_Bingo_CalculateGrid grid = Prepared();
        for (const Vector2Int p : c.filled) RecordFilledCell(grid, p.x, p.y);
        EXPECT_EQ(CheckBingoCount(grid), c.lines);
    }

    // Every cell but the centre filled: all thirteen lines, and every cell of a line reads the same count.
    Card_Bingo_CalculateGrid full = Prepared();
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            if (x != 2 || y != 2) RecordFilledCell(full, x, y);
    // Five rows, five columns, two diagonals and the set of corners make 13.
    EXPECT_EQ(CheckBingoCount(full), 13);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            const Card_Bingo_Calculate& cell = At(full, x, y);
            EXPECT_EQ(cell.horizontal, 5);
            EXPECT_EQ(cell.vertical, 5);
            // The centre meets both this condition and the next, so it carries both diagonal
            // counts.
            EXPECT_EQ(cell.slopeA, x == y ? 5 : -1);
            EXPECT_EQ(cell.slopeB, x == 4 - y ? 5 : -1);
            EXPECT_EQ(cell.corner, (x == 0 || x == 4) && (y == 0 || y == 4) ? 4 : -1);
        }
}

}  // namespace

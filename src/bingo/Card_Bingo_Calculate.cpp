/*
 * Keeps line counts up to date while a card is filled, so that complete lines can be counted
 * without scanning every cell. PrepareGenerationGrid must come first, then one RecordFilledCell
 * per filled cell. Each cell of a line holds the same count, which lets CheckBingoCount read a
 * single cell per line.
 */
#include "bingo/Card_Bingo_Calculate.h"

namespace Out_Module {
namespace {
constexpr int kLast = Columns_Count - 1;
constexpr int kCentre = 2;

Card_Bingo_Calculate& At(Card_Bingo_CalculateGrid& grid, int x, int y) {
    return grid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}
const Card_Bingo_Calculate& At(const Card_Bingo_CalculateGrid& grid, int x, int y) {
    return grid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}
}  // namespace

void PrepareGenerationGrid(Card_Bingo_CalculateGrid& grid) {
    for (int x = 0; x < Columns_Count; ++x)
        for (int y = 0; y < Columns_Count; ++y) {
            Card_Bingo_Calculate& cell = At(grid, x, y);
            cell.num = -1;
            cell.horizontal = 0;
            cell.vertical = 0;
            cell.reward = Reward::Empty;
            const bool a = OnSlopeA(x, y);
            const bool b = OnSlopeB(x, y);
            // The centre lies on both diagonals but is marked for (k, k) only here; the free-cell
            // step below gives it its (k, 4 - k) count.
            cell.corner = IsCorner(x, y) ? 0 : -1;
            cell.slopeA = a ? 0 : -1;
            cell.slopeB = (b && !a) ? 0 : -1;
        }
    // Lines through the centre start at 1 and need four more cells; the others start at 0.
    for (int t = 0; t < Columns_Count; ++t) {
        At(grid, t, kCentre).horizontal = 1;
        At(grid, kCentre, t).vertical = 1;
        At(grid, t, t).slopeA = 1;
        At(grid, t, kLast - t).slopeB = 1;
    }
}

// Call it once per cell and not for the centre, which is already counted; a repeat would push a
// line past its full count.
void RecordFilledCell(Card_Bingo_CalculateGrid& grid, int x, int y) {
    const Card_Bingo_Calculate cell = At(grid, x, y);
    for (int k = 0; k < Columns_Count; ++k) {
        At(grid, k, y).horizontal += 1;
        At(grid, x, k).vertical += 1;
        // A marker of -1 means the cell is off that diagonal. Filling (1, 1) raises row 1, column
        // 1 and the (k, k) diagonal, the last from 1 to 2.
        if (cell.slopeA >= 0) At(grid, k, k).slopeA += 1;
        if (cell.slopeB >= 0) At(grid, k, kLast - k).slopeB += 1;
    }
    if (cell.corner >= 0) {
        At(grid, 0, 0).corner += 1;
        At(grid, 0, kLast).corner += 1;
        At(grid, kLast, 0).corner += 1;
        At(grid, kLast, kLast).corner += 1;
    }
}

int CheckBingoCount(const Card_Bingo_CalculateGrid& grid) {
    int lines = 0;
    for (int k = 0; k < Columns_Count; ++k) {
        // Cell (0, k) speaks for row k and cell (k, 0) for column k.
        if (At(grid, 0, k).horizontal == Columns_Count) ++lines;
        if (At(grid, k, 0).vertical == Columns_Count) ++lines;
    }
    if (At(grid, 0, 0).slopeA == Columns_Count) ++lines;
    if (At(grid, 0, kLast).slopeB == Columns_Count) ++lines;
    if (At(grid, 0, 0).corner == 4) ++lines;
    return lines;
}

}  // namespace Out_Module

#pragma once

#include <array>

#include "bingo/BingoFillType.h"
#include "bingo/CardGrid.h"

namespace Out_Module {

// One of the thirteen bingo lines (five rows, five columns, two diagonals, the corners) with its cells in line order: rows and diagonals by increasing
// column, a column by increasing row, the corner line as (0,0), (0,4), (4,0), (4,4).
struct BingoLine {
    BingoFillType type = BingoFillType::Null;
    std::array<Vector2Int, Columns_Count> cells{};
    int count = 0;

    // Row y.
    static constexpr BingoLine Row(int y) {
        BingoLine line{BingoFillType::Horizontal, {}, Columns_Count};
        for (int k = 0; k < Columns_Count; ++k) line.cells[static_cast<std::size_t>(k)] = {k, y};
        return line;
    }
    // Column x.
    static constexpr BingoLine Column(int x) {
        BingoLine line{BingoFillType::Vertical, {}, Columns_Count};
        for (int k = 0; k < Columns_Count; ++k) line.cells[static_cast<std::size_t>(k)] = {x, k};
        return line;
    }
    // The diagonal (k, k).
    static constexpr BingoLine SlopeA() {
        BingoLine line{BingoFillType::SlopeA, {}, Columns_Count};
        for (int k = 0; k < Columns_Count; ++k) line.cells[static_cast<std::size_t>(k)] = {k, k};
        return line;
    }
    // The diagonal (k, 4 - k).
    static constexpr BingoLine SlopeB() {
        BingoLine line{BingoFillType::SlopeB, {}, Columns_Count};
        for (int k = 0; k < Columns_Count; ++k) line.cells[static_cast<std::size_t>(k)] = {k, Columns_Count - 1 - k};
        return line;
    }
    // The four corners.
    static constexpr BingoLine Corner() {
        constexpr int e = Columns_Count - 1;
        return BingoLine{BingoFillType::Corner, {{{0, 0}, {0, e}, {e, 0}, {e, e}, {}}}, 4};
    }
};

}  // namespace Out_Module

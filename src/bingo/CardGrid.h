#pragma once

#include <array>
#include <string_view>

#include "config/Vector2Int.h"

namespace Out_Module {

// Columns (and rows) of a bingo card.
inline constexpr int Columns_Count = 5;
// Numbers a column can hold: column x holds x*15+1 ... x*15+15.
inline constexpr int NUM_PER_COLUMNS = 15;
// The column letters, one per column.
inline constexpr std::string_view BINGO = "BINGO";
// Balls called in a play (more only through the extra-ball offer).
inline constexpr int MaxBallCount = 27;
// Gold rewards put on the planned hits of one card; the rest go on fillers.
inline constexpr int MaxBingoGoldReward = 3;
// Cash rewards put on the planned hits of one card; the rest go on fillers.
inline constexpr int MaxBingoCashReward = 3;
// The highest number of a 75-ball game.
inline constexpr int MaxBallNum = Columns_Count * NUM_PER_COLUMNS;
// The free centre cell, open from the start of every play.
inline constexpr Vector2Int CentreCell{2, 2};

// A per-cell structure of one card, indexed [x][y] (x the column from the left, y the row from the top).
template <class T>
using CardGrid = std::array<std::array<T, Columns_Count>, Columns_Count>;

// The column that holds number n.
constexpr int ColumnOfNum(int n) { return (n - 1) / NUM_PER_COLUMNS; }
// The letter shown with number n.
constexpr char ColumnLetter(int n) { return BINGO[static_cast<std::size_t>(ColumnOfNum(n))]; }
// True for a number that can be printed on column x.
constexpr bool NumFitsColumn(int n, int x) { return n >= x * NUM_PER_COLUMNS + 1 && n <= (x + 1) * NUM_PER_COLUMNS; }
// True for a cell of the (k, k) diagonal.
constexpr bool OnSlopeA(int x, int y) { return x == y; }
// True for a cell of the (k, 4 - k) diagonal.
constexpr bool OnSlopeB(int x, int y) { return x == Columns_Count - 1 - y; }
// True for one of the four corner cells.
constexpr bool IsCorner(int x, int y) { return (x == 0 || x == Columns_Count - 1) && (y == 0 || y == Columns_Count - 1); }
// True for a position inside the card.
constexpr bool InsideCard(int x, int y) { return x >= 0 && x < Columns_Count && y >= 0 && y < Columns_Count; }

}  // namespace Out_Module

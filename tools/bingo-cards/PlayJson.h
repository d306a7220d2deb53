#pragma once

#include <string>
#include <string_view>

#include "bingo/CardGenerator.h"

namespace bingo_cards {

// Appends a generated play as one JSON line (newline included) to `out`:
//   {"balls": [27 numbers], "cards": [card, ...]}
// where a card is 5 columns (x = 0 ... 4), each 5 cells from top to bottom, each cell
// {"num": n, "reward": "<Reward name>"}. A reused `out` makes no allocation once it has grown.
void AppendPlayJson(std::string& out, const Out_Module::CardGenerationResult& play);

// Appends {"error": "<text>"} and a newline, the text escaped as a JSON string.
void AppendErrorJson(std::string& out, std::string_view error);

}  // namespace bingo_cards

#include "bingo/BingoState.h"

#include "core/GameServices.h"

namespace Out_Module {

BingoState::BingoState() = default;
BingoState::~BingoState() = default;

BingoState& bingoState() { return GameStateSlot<BingoState>::Get(); }

}  // namespace Out_Module

/*
 * Defines BingoState's constructor and destructor out of line, with default behaviour.
 */
#include "bingo/BingoState.h"

#include "core/GameServices.h"

namespace Out_Module {

BingoState::BingoState() = default;
BingoState::~BingoState() = default;

}  // namespace Out_Module

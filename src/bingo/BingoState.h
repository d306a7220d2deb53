#pragma once

#include <memory>

#include "bingo/CardGenerator.h"
#include "core/Enums.h"
#include "core/GameServices.h"

namespace Out_Module {

class CardGenerate;

// The bingo folder's state for one game lifetime, behind CardGenerate's and CardPlayRules' static names.
struct BingoState {
    BingoState();
    ~BingoState();

    GameState gameState = GameState::Unknow;
    CardGenerate* cardGenerateInstance = nullptr;
    int BingoCount = 0;
    // The card generator and its last cards, made on first use and kept from play to play.
    std::unique_ptr<CardGenerator> generator;
    CardGenerationResult generationResult;
};

// The bingo folder's state of the current game lifetime (owned by GameServices).
inline BingoState& bingoState() { return GameStateSlot<BingoState>::Get(); }

}  // namespace Out_Module

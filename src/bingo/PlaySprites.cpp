/*
 * Looks up game-atlas sprites on first use and keeps the pointers in arrays indexed by enum value
 * or column. A null slot means "not found yet", so a failed lookup is tried again on the next
 * call.
 */
#include "bingo/PlaySprites.h"

#include "bingo/PlayViews.h"
#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "ui/SpriteManager.h"

namespace Out_Module {
namespace {

using play::Index;

}  // namespace

const Sprite* PlaySprites::RewardFor(Reward reward) {
    const int i = static_cast<int>(reward);
    // A reward beyond the table still gets its sprite, looked up by name on each call and not
    // kept.
    if (i < 0 || Index(i) >= rewardSprites_.size()) return SpriteManager::GetSprite(SpriteAtlas_Name::Game, engine::EnumName(reward));
    const Sprite*& slot = rewardSprites_[Index(i)];
    if (!slot) slot = SpriteManager::GetSprite(SpriteAtlas_Name::Game, engine::EnumName(reward));
    return slot;
}

const Sprite* PlaySprites::Lock(int bingoLockType) {
    // The sign is tested before Index(), which would turn -1 into a huge unsigned value.
    if (bingoLockType < 0 || Index(bingoLockType) >= lockSprites_.size()) {
        engine::Log::Error("unknown lock icon {}", bingoLockType);
        return nullptr;
    }
    // The slot is a reference into the array, so assigning to it fills the cache.
    const Sprite*& slot = lockSprites_[Index(bingoLockType)];
    if (!slot) slot = SpriteManager::GetSprite(SpriteAtlas_Name::Game, engine::EnumName(static_cast<BingoLockType>(bingoLockType)));
    return slot;
}

const Sprite* PlaySprites::Ball(int column) {
    if (column < 0 || Index(column) >= ballSprites_.size()) return nullptr;
    const Sprite*& slot = ballSprites_[Index(column)];
    // Ball names come from the constructor's table, not from an enum.
    if (!slot) slot = SpriteManager::GetSprite(SpriteAtlas_Name::Game, ballNames_[Index(column)]);
    return slot;
}

const Sprite* PlaySprites::ExtraRewardFor(ExtraReward kind) {
    const int i = static_cast<int>(kind);
    if (i < 0 || Index(i) >= extraSprites_.size()) return nullptr;
    const Sprite*& slot = extraSprites_[Index(i)];
    if (!slot) slot = SpriteManager::GetSprite(SpriteAtlas_Name::Game, engine::EnumName(kind));
    return slot;
}

const Sprite* PlaySprites::Key(bool on) {
    // Binds to the member itself, so each state caches its own sprite.
    const Sprite*& slot = on ? keyOn_ : keyOff_;
    if (!slot) slot = SpriteManager::GetSprite(SpriteAtlas_Name::Game, on ? "key_on" : "key_off");
    return slot;
}

}  // namespace Out_Module

#pragma once

#include <functional>
#include <utility>

#include "core/Enums.h"

namespace Out_Module {

// The state of the running bingo play as the home screens see it when they guard their buttons. The play
// controller installs the query when it is created; until then (and on the home screen) the state is Unknow.
class PlayStateHook {
public:
    // The current play state.
    static GameState Current() { return query_ ? query_() : GameState::Unknow; }
    // Installs (or, with an empty function, removes) the query.
    static void SetQuery(std::function<GameState()> query) { query_ = std::move(query); }

private:
    static inline std::function<GameState()> query_;
};

}  // namespace Out_Module

#pragma once

#include <cstddef>

#include "engine/ui/View.h"

// Small helpers the play's classes share.
namespace Out_Module::play {

// A table index from the play's int counts (cards, cells, balls).
constexpr std::size_t Index(int i) { return static_cast<std::size_t>(i); }

// Shows or hides a view only when that changes it, so a view already in that state is left alone.
inline void SetShown(engine::ui::View& view, bool shown) {
    if (view.ActiveSelf() != shown) view.SetActive(shown);
}

}  // namespace Out_Module::play

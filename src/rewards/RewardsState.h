#pragma once

namespace Out_Module {

class Pop_DrawBoxPanel;

// The rewards folder's state for one game lifetime, behind BoxItem's static name.
struct RewardsState {
    Pop_DrawBoxPanel* boxItemParent = nullptr;
};

// The rewards folder's state of the current game lifetime (owned by GameServices).
RewardsState& rewardsState();

}  // namespace Out_Module

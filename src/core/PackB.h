#pragma once

namespace Out_Module {

// Pack B: the player's switch to the other look and offers (for good, once, reported), this launch's pack,
// and the setting that starts new players in it.
class PackB {
public:
    // Switches the player to pack B for good (once) and reports it.
    static void SetIsPackB();
    // Flips this launch's pack; true when it is now B.
    static bool FlipThisLaunch();
    // The setting new_player_pack: true when it is "B" (as shipped in resources/Settings.json) and a new player
    // starts in pack B; "A" or unset, a new player starts in pack A.
    static bool NewPlayerPackIsB();
};

}  // namespace Out_Module

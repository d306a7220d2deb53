#pragma once

#include "core/Enums.h"
#include "engine/JsonFields.h"

namespace Out_Module {

// A prize on a claim panel whose price is already paid (a key spent, a spin used, a token moved): kept in the
// record from the moment the panel shows it until the panel credits or abandons it, so a kill in between
// offers it again at the next launch.
struct PendingClaim {
    // Tells the claims of one record apart.
    int id = 0;
    // The claim panel: GetSingleRewardPanel, SlotsPanel or GetSingleCashPanel.
    PanelType panel = PanelType::System;
    // The panel that opened it; it sets the claim's price (a video, an interstitial).
    PanelType from = PanelType::System;
    // What is won (Cash for the cash panel).
    Reward reward = Reward::Empty;
    // How much.
    int amount = 0;
    // The reel's multiple (1 elsewhere).
    int multiple = 1;
    // The lucky-spin slot it was won on; -1 for any other prize.
    int spinSlot = -1;

    bool operator==(const PendingClaim&) const = default;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(id);
        VX_JSON_FIELD(panel);
        VX_JSON_FIELD(from);
        VX_JSON_FIELD(reward);
        VX_JSON_FIELD(amount);
        VX_JSON_FIELD(multiple);
        VX_JSON_FIELD(spinSlot);
    }
};

}  // namespace Out_Module

#pragma once

#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/PendingClaim.h"
#include "engine/Task.h"

namespace Out_Module {

// Keeps the prizes shown on claim panels in the player record until they are credited or given up, so a
// prize whose price is already paid survives the app being killed: at the next launch each one is offered
// again on its own panel, once. The claim panels (single reward, reel, single cash) open and close their
// entries; the record is changed in the same frame as the price and as the credit, so every save holds
// both or neither.
class PendingClaims {
public:
    // Keeps a prize a claim panel shows. `adopt` is an id the opener already holds for it (the offer made
    // again at launch, a lucky spin's prize kept from the moment the spin was paid): when the record has
    // it, that entry is the one. Returns the entry's id. Asks for a save.
    static int Open(PanelType panel, PanelType from, Reward reward, int amount, int multiple = 1, int spinSlot = -1,
                    int adopt = 0);
    // The prize was credited (`claimed`) or given up: its entry leaves the record, the lucky-spin slot it
    // came from learns the outcome and a save is asked for. An id not in the record (0, closed) does nothing.
    static void Close(int id, bool claimed);
    // Ties an entry to the lucky-spin slot its prize stopped on (known once the spin has run).
    static void SetSpinSlot(int id, int slot);
    // True while the record holds the entry.
    static bool IsOpen(int id);

    // After loading has ended: shows the oldest pending prize on its panel; closing it shows the next one.
    // Each entry is offered once a launch; one whose panel cannot be shown stays for the next launch.
    static void OfferAtLaunch();
    // The show arguments of an entry's panel; the last one is the entry's id.
    static std::vector<int> ShowArgs(const PendingClaim& claim);
    // The entry's id a claim panel's show arguments carry after the panel's own ones; 0 when they carry none.
    static int AdoptedId(PanelType panel, const std::vector<int>& args);

    // Drops entries no panel could show or credit (a damaged or edited record); each is reported.
    static void Repair(std::vector<PendingClaim>& claims, std::vector<std::string>& repairs);

private:
    static void OfferNext();
    static engine::Task OfferNextLater();
};

}  // namespace Out_Module

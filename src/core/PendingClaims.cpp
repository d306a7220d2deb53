/*
 * Stores prizes as entries in the record's pendingClaims and puts leftover ones back on screen one
 * at a time. Open adds an entry and Close erases it by id; both ask for a save. OfferAtLaunch
 * starts a chain: OfferNext shows one entry, and closing that entry starts OfferNextLater, which
 * calls OfferNext again a frame later. ShowArgs and AdoptedId must agree on argument positions,
 * because the id travels in the panel's arguments so that Open can adopt the entry.
 */
#include "core/PendingClaims.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/RecordLimits.h"
#include "core/GameServices.h"
#include "core/SaveManager.h"
#include "engine/TaskRunner.h"
#include "engine/EnumNames.h"
#include "engine/Log.h"

namespace Out_Module {
namespace {

// The offers of this run: ids already offered, and the one on screen now (0: none).
struct OfferState {
    std::vector<int> offered;
    int showing = 0;
    // Starts at 1 because id 0 means no entry. Open lifts it past stored ids: with 3 and 7 in the
    // record, the next entry gets 8.
    int nextId = 1;
};

OfferState& Offers() { return GameStateSlot<OfferState>::Get(); }

std::vector<PendingClaim>& Claims() { return GameManager::SaveData().pendingClaims; }

bool IsClaimPanel(PanelType panel) {
    return panel == PanelType::GetSingleRewardPanel || panel == PanelType::SlotsPanel ||
           panel == PanelType::GetSingleCashPanel;
}

}  // namespace

int PendingClaims::Open(PanelType panel, PanelType from, Reward reward, int amount, int multiple, int spinSlot,
                        int adopt) {
    auto& claims = Claims();
    // An adopted id that has already left the record falls through and gets a fresh entry.
    if (adopt != 0 && IsOpen(adopt)) return adopt;
    OfferState& s = Offers();
    // Ids stay unique in the record and within the run, so a panel's stale id never closes a newer entry.
    for (const PendingClaim& c : claims) s.nextId = std::max(s.nextId, c.id + 1);
    // A multiple below 1 is raised to 1, since Repair drops entries with less.
    PendingClaim claim{s.nextId++, panel, from, reward, amount, std::max(1, multiple), spinSlot};
    claims.push_back(claim);
    SaveManager::RequestSave();
    return claim.id;
}

void PendingClaims::Close(int id, bool claimed) {
    if (id == 0) return;
    auto& claims = Claims();
    const auto it = std::find_if(claims.begin(), claims.end(), [id](const PendingClaim& c) { return c.id == id; });
    if (it == claims.end()) return;
    // Read before the erase, which invalidates the iterator.
    const int slot = it->spinSlot;
    claims.erase(it);
    if (slot >= 0) GameManager::SaveSpinRewardClaimState(slot, claimed);
    SaveManager::RequestSave();
    OfferState& s = Offers();
    // Only closing the offered entry moves the chain on; other claims close without touching it.
    if (s.showing != id) return;
    s.showing = 0;
    // The panel is still closing: the next offer takes the screen on the next frame.
    if (GameManager::Instance) GameManager::Instance->Runner().Start("OfferPendingClaim", OfferNextLater());
}

void PendingClaims::SetSpinSlot(int id, int slot) {
    for (PendingClaim& c : Claims())
        if (c.id == id) c.spinSlot = slot;
}

bool PendingClaims::IsOpen(int id) {
    const auto& claims = Claims();
    return id != 0 &&
           std::any_of(claims.begin(), claims.end(), [id](const PendingClaim& c) { return c.id == id; });
}

void PendingClaims::OfferAtLaunch() { OfferNext(); }

engine::Task PendingClaims::OfferNextLater() {
    co_await engine::NextFrame{};
    OfferNext();
}

void PendingClaims::OfferNext() {
    OfferState& s = Offers();
    if (s.showing != 0) return;
    const auto& claims = Claims();
    for (std::size_t i = 0; i < claims.size(); ++i) {
        // A copy, because panels open and close entries, and a change to the vector could leave a
        // reference dangling.
        const PendingClaim claim = claims[i];
        if (std::find(s.offered.begin(), s.offered.end(), claim.id) != s.offered.end()) continue;
        // Marked before the panel is tried, so an entry that fails to show is passed over for the
        // rest of the run.
        s.offered.push_back(claim.id);
        s.showing = claim.id;
        engine::Log::Info("offering again the {} × {} left on {} by {}", engine::EnumName(claim.reward), claim.amount,
                          engine::EnumName(claim.panel), engine::EnumName(claim.from));
        GameManager::hooks.ShowPanel(claim.panel, claim.from, ShowArgs(claim));
        if (GameManager::hooks.PanelShow(claim.panel)) return;
        engine::Log::Warn("the {} could not be shown; its prize stays for the next launch", engine::EnumName(claim.panel));
        s.showing = 0;
    }
}

int PendingClaims::AdoptedId(PanelType panel, const std::vector<int>& args) {
    // [kind, amount, multiple, id] on the reel; [kind, amount, id] or, on the cash panel, [amount, needAd, id].
    const std::size_t at = panel == PanelType::SlotsPanel ? 3 : 2;
    // For example, ShowArgs gives {3, 50, 2, 7} for kind 3, amount 50, multiple 2 and id 7 on the
    // reel; index 3 reads back 7, while only three arguments would give 0.
    return args.size() > at ? args[at] : 0;
}

std::vector<int> PendingClaims::ShowArgs(const PendingClaim& claim) {
    switch (claim.panel) {
        case PanelType::SlotsPanel:
            return {static_cast<int>(claim.reward), claim.amount, claim.multiple, claim.id};
        case PanelType::GetSingleCashPanel: return {claim.amount, 1, claim.id};
        default: return {static_cast<int>(claim.reward), claim.amount, claim.id};
    }
}

void PendingClaims::Repair(std::vector<PendingClaim>& claims, std::vector<std::string>& repairs) {
    std::vector<int> ids;
    std::size_t stored = 0;  // the entry's index as stored, for the report
    // i moves only past kept entries, stored past every one: if entry 1 of three is dropped, the
    // last is checked at i = 1 but would be reported as 2.
    for (std::size_t i = 0; i < claims.size(); ++stored) {
        const PendingClaim& c = claims[i];
        const char* problem = nullptr;
        if (!IsClaimPanel(c.panel)) problem = "is not on a claim panel";
        else if (!engine::EnumDefined(c.from)) problem = "comes from no known panel";
        else if (!engine::EnumDefined(c.reward) || c.reward == Reward::Empty || c.reward == Reward::Ball)
            problem = "holds no prize";
        else if (c.amount <= 0) problem = "has no amount";
        else if (c.multiple < 1) problem = "has no multiple";
        else if (c.spinSlot < -1 || c.spinSlot >= RecordLimits::LuckySpinItemCount) problem = "names no lucky-spin slot";
        else if (c.id == 0 || std::find(ids.begin(), ids.end(), c.id) != ids.end()) problem = "has no id of its own";
        if (!problem) {
            // Only kept ids are collected, so the first of two valid entries sharing an id stays
            // and the later one is dropped.
            ids.push_back(c.id);
            ++i;
            continue;
        }
        repairs.push_back(fmt::format("field $.pendingClaims[{}]: the claim {}; dropped", stored, problem));
        claims.erase(claims.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace Out_Module

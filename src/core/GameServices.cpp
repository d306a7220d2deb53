#include "core/GameServices.h"

#include <vector>

namespace Out_Module {
namespace {

std::vector<GameServices::Slot>& Slots() {
    // Never destroyed: slots register during start-up and are renewed until the process ends.
    static auto* slots = new std::vector<GameServices::Slot>();
    return *slots;
}

unsigned g_generation = 0;

void Renew() {
    auto& slots = Slots();
    // Destroy all before making any: a state's destructor may still reach another folder's state.
    // Indexes, not iterators: a destructor may reach a slot for the first time and register it.
    // A slot first reached meanwhile is new already and is not made twice.
    const std::size_t known = slots.size();
    for (std::size_t i = known; i-- > 0;) slots[i].destroy();
    for (std::size_t i = 0; i < known; ++i) slots[i].make();
}

}  // namespace

void GameServices::Register(Slot slot) { Slots().push_back(slot); }

void GameServices::Create() {
    Renew();
    ++g_generation;
}

void GameServices::Destroy() { Renew(); }

void GameServices::ResetForTests() { Create(); }

unsigned GameServices::Generation() { return g_generation; }

}  // namespace Out_Module

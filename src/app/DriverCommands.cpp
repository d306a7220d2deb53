/*
 * Keeps the table of headless driver commands by name. Subsystems add entries through
 * RegisterDriverCommands, and the driver finds handlers and usage texts here. The table is
 * process-wide and survives a host until Clear is called.
 */
#include "app/DriverCommands.h"

#include <utility>

#include "app/AdsDriverCommands.h"
#include "app/DeviceDriverCommands.h"
#include "app/SideGameDriverCommands.h"
#include "app/PlayDriverCommands.h"
#include "app/RewardDriverCommands.h"
#include "app/OnlineDriverCommands.h"
#include "app/CashoutDriverCommands.h"
#include "app/DiceDriverCommands.h"
#include "app/GuideDriverCommands.h"

namespace app {
namespace {

struct Entry {
    std::string name;
    std::string usage;
    DriverCommands::Handler handler;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

// A linear search; the pointer it returns is good only until the table grows or is cleared.
Entry* Lookup(std::string_view name) {
    for (Entry& e : Entries()) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

}  // namespace

// A known name gets its usage and handler replaced in place, so registering everything again for a
// second host adds no duplicates and keeps the order.
void DriverCommands::Register(std::string name, std::string usage, Handler handler) {
    if (Entry* e = Lookup(name)) {
        e->usage = std::move(usage);
        e->handler = std::move(handler);
        return;
    }
    Entries().push_back({std::move(name), std::move(usage), std::move(handler)});
}

// Null for an unknown name. Do not keep the pointer across a Register or Clear, since it points
// into the vector.
const DriverCommands::Handler* DriverCommands::Find(std::string_view name) {
    Entry* e = Lookup(name);
    return e ? &e->handler : nullptr;
}

std::string DriverCommands::Usage(std::string_view name) {
    Entry* e = Lookup(name);
    return e ? e->usage : std::string();
}

// Listed in the order of first registration.
std::vector<std::string> DriverCommands::AllUsages() {
    std::vector<std::string> usages;
    for (const Entry& e : Entries()) usages.push_back(e.usage);
    return usages;
}

void DriverCommands::Clear() { Entries().clear(); }

void RegisterDriverCommands() {
    // Each subsystem with driver commands adds its registration call here.
    RegisterDeviceDriverCommands();
    RegisterSideGameDriverCommands();
    RegisterPlayDriverCommands();
    RegisterRewardDriverCommands();
    RegisterOnlineDriverCommands();
    RegisterAdsDriverCommands();
    RegisterCashoutDriverCommands();
    RegisterDiceDriverCommands();
    RegisterGuideDriverCommands();
}

}  // namespace app

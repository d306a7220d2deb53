#include "ads/AdsDriverCommands.h"

#include <ostream>
#include <string>

#include "ads/DeepLink.h"
#include "core/DriverCommands.h"
#include "engine/attribution/DesktopAttributionSdk.h"

namespace Out_Module {
namespace {

// Holds a pointer it does not own: set it to null before the SDK is destroyed.
engine::DesktopAttributionSdk*& Attribution() {
    static engine::DesktopAttributionSdk* sdk = nullptr;
    return sdk;
}

// The result is a view into the argument's text and must not outlive it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

void SetAdsDriverServices(engine::DesktopAttributionSdk* attribution) { Attribution() = attribution; }

void RegisterAdsDriverCommands() {
    DriverCommands::Register("events", "events", [](const DriverArgs&, std::ostream& out) {
        const engine::DesktopAttributionSdk* sdk = Attribution();
        if (!sdk) return std::string("the game has no analytics service");
        for (const auto& event : sdk->Events()) out << engine::DesktopAttributionSdk::EventLine(event) << "\n";
        return std::string();
    });
    DriverCommands::Register("open-url", "open-url URI", [](const DriverArgs& args, std::ostream&) {
        const std::string_view uri = Trim(args.rest);
        if (uri.empty()) return std::string("open-url needs a URI");
        if (!DeepLink::Instance) return std::string("the game has no deep-link receiver");
        DeepLink::Instance->ReceiveURI(uri);
        return std::string();
    });
}

}  // namespace Out_Module

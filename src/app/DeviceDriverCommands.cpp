/*
 * Swaps the device's link opener and clipboard writer for recorders and registers two commands
 * that print what was recorded. Both sides share one static record, so the recorders must be
 * installed before the game opens a link or shares a text.
 */
#include "app/DeviceDriverCommands.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <vector>

#include "app/DriverCommands.h"
#include "engine/Device.h"

namespace app {
namespace {

struct HeadlessDevice {
    std::vector<std::string> links;
    std::string clipboard;
};

HeadlessDevice& State() {
    static HeadlessDevice state;
    return state;
}

}  // namespace

void InstallHeadlessDevice() {
    // Starts empty again, so a second install does not show the links of an earlier run.
    State() = {};
    engine::Device::SetUrlOpener([](const std::string& url) {
        State().links.push_back(url);
        return true;
    });
    engine::Device::SetClipboardWriter([](const std::string& text) {
        // Replaces the earlier text, whereas links pile up in the order they were opened.
        State().clipboard = text;
        return true;
    });
}

void RegisterDeviceDriverCommands() {
    DriverCommands::Register("links", "links", [](const DriverArgs&, std::ostream& out) {
        out << nlohmann::json(State().links).dump() << "\n";
        return std::string();
    });
    DriverCommands::Register("clipboard", "clipboard", [](const DriverArgs&, std::ostream& out) {
        out << nlohmann::json(State().clipboard).dump() << "\n";
        return std::string();
    });
}

}  // namespace app

/*
 * Adds two commands for screens with text boxes and web requests. `type` finds a view through
 * UIManager's panel map and edits its text box; `settle` steps the frame loop against real time
 * until RequestsOut is false or the limit passes. Both return an error text, empty on success.
 */
#include "app/OnlineDriverCommands.h"

#include <charconv>
#include <chrono>
#include <ostream>
#include <string>
#include <thread>

#include "app/DriverCommands.h"
#include "app/DriverScript.h"
#include "core/Enums.h"
#include "engine/Clock.h"
#include "engine/EnumNames.h"
#include "engine/FrameLoop.h"
#include "engine/HttpClient.h"
#include "engine/ui/TextInput.h"
#include "online/Server.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

namespace app {
namespace {

bool RequestsOut() {
    const auto* server = Out_Module::Server::Instance;
    // Either count keeps `settle` waiting; with no Server instance, only the HTTP client counts.
    return engine::HttpClient::Main().InFlight() > 0 || (server && server->RequestsInFlight() > 0);
}

// The view a script names ("PANEL.field[/path]" or "PANEL/path"), or null with `error` set.
engine::ui::View* FindView(std::string_view address, std::string& error) {
    const ViewAddress a = ParseViewAddress(address);
    const auto type = engine::EnumParse<Out_Module::PanelType>(a.panel);
    // A name that is no panel type and a panel without an entry both end as a null root and give
    // the same error.
    const auto it = type ? Out_Module::UIManager::panelGo.find(*type) : Out_Module::UIManager::panelGo.end();
    engine::ui::View* root = it == Out_Module::UIManager::panelGo.end() ? nullptr : it->second.Get();
    if (!root || !root->ActiveInHierarchy()) {
        error = "panel \"" + std::string(a.panel) + "\" is not showing";
        return nullptr;
    }
    engine::ui::View* base = root;
    if (!a.field.empty()) {
        const auto* panel = root->Get<Out_Module::UIPanel>();
        base = panel ? panel->FieldView(a.field) : nullptr;
        if (!base) {
            error = "panel \"" + std::string(a.panel) + "\" has no field \"" + std::string(a.field) + "\"";
            return nullptr;
        }
    }
    engine::ui::View* view = base->Find(a.path);
    if (!view) error = "no view at \"" + std::string(address) + "\"";
    return view;
}

// `type PANEL.field TEXT`: the player taps the text box, replaces its text and presses Enter.
std::string Type(std::string_view arguments, std::ostream&) {
    // Only the first space splits, so the text may hold spaces but the address may not:
    // "Login.name Ann Lee" types "Ann Lee" into "Login.name".
    const auto space = arguments.find(' ');
    if (space == std::string_view::npos) return "type needs a text box and a text";
    std::string error;
    engine::ui::View* view = FindView(arguments.substr(0, space), error);
    if (!view) return error;
    auto* input = view->Get<engine::ui::TextInput>();
    if (!input) return "\"" + std::string(arguments.substr(0, space)) + "\" is not a text box";
    // The edit must be open before the old text is removed; a refusal here leaves the box as it
    // was.
    if (!input->BeginEdit()) return "the text box cannot be edited now";
    while (!input->GetText().empty()) input->Backspace();
    input->Type(arguments.substr(space + 1));
    input->EndEdit();
    return {};
}

}  // namespace

void RegisterOnlineDriverCommands() {
    DriverCommands::Register("type", "type PANEL.field TEXT", Type);
    DriverCommands::Register("settle", "settle [SECONDS]", [](std::string_view arguments, std::ostream&) {
        double limit = 10.0;
        if (!arguments.empty()) {
            const auto [end, ec] =
                std::from_chars(arguments.data(), arguments.data() + arguments.size(), limit);
            // Text left after the number fails, so "5s" is refused, as are 0 and negative limits.
            if (ec != std::errc() || end != arguments.data() + arguments.size() || limit <= 0)
                return std::string("settle takes a positive number of seconds");
        }
        // Web replies take real time, which frames run as fast as they can do not give them.
        const auto start = std::chrono::steady_clock::now();
        constexpr double kFrame = 1.0 / 60.0;
        // The cast gives null when another kind of clock is installed; then only the frame loop
        // moves.
        auto* manual = dynamic_cast<engine::ManualClock*>(&engine::Clock::Current());
        // The test comes last, so at least one frame runs and a request started in it is waited
        // for too.
        do {
            if (manual) manual->Advance(kFrame);
            engine::FrameLoop::Main().Advance(kFrame);
            if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(limit))
                return std::string("web requests still out after the time limit");
            // At 1 ms or more a turn, a real second holds at most 1000 frames, about 16.7 s of
            // frame time.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (RequestsOut());
        return std::string();
    });
}

}  // namespace app

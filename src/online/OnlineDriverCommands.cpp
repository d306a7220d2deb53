/*
 * Adds a script command that fills a text box through the same editing steps a player would use.
 * The handler splits its argument into an address and a text, resolves the address to a view on a
 * panel that is showing, then begins the edit, empties the box, types and ends the edit. Failures
 * come back as a message, success as an empty string.
 */
#include "online/OnlineDriverCommands.h"

#include <ostream>
#include <string>

#include "core/DriverCommands.h"
#include "core/Enums.h"
#include "engine/EnumNames.h"
#include "engine/ui/TextInput.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

namespace Out_Module {
namespace {

// The view a script names ("PANEL.field[/path]" or "PANEL/path"), or null with `error` set.
engine::ui::View* FindView(std::string_view address, std::string& error) {
    const ViewAddress a = ParseViewAddress(address);
    const auto type = engine::EnumParse<PanelType>(a.panel);
    const auto it = type ? UIManager::panelGo.find(*type) : UIManager::panelGo.end();
    engine::ui::View* root = it == UIManager::panelGo.end() ? nullptr : it->second.Get();
    // An unknown panel name, a panel without a live view and a hidden panel all end here with the
    // same message.
    if (!root || !root->ActiveInHierarchy()) {
        error = "panel \"" + std::string(a.panel) + "\" is not showing";
        return nullptr;
    }
    engine::ui::View* base = root;
    if (!a.field.empty()) {
        const auto* panel = root->Get<UIPanel>();
        base = panel ? panel->FieldView(a.field) : nullptr;
        if (!base) {
            error = "panel \"" + std::string(a.panel) + "\" has no field \"" + std::string(a.field) + "\"";
            return nullptr;
        }
    }
    // The path is searched from the field's view when a field was named, otherwise from the
    // panel's root.
    engine::ui::View* view = base->Find(a.path);
    if (!view) error = "no view at \"" + std::string(address) + "\"";
    return view;
}

// `type PANEL.field TEXT`: the player taps the text box, replaces its text and presses Enter.
std::string Type(const DriverArgs& args, std::ostream&) {
    // Only the first space separates, so "Panel.box Ann Lee" types "Ann Lee" into Panel.box. A
    // space with nothing after it passes an empty text.
    const auto space = args.rest.find(' ');
    if (space == std::string_view::npos) return "type needs a text box and a text";
    std::string error;
    engine::ui::View* view = FindView(args.rest.substr(0, space), error);
    if (!view) return error;
    auto* input = view->Get<engine::ui::TextInput>();
    if (!input) return "\"" + std::string(args.rest.substr(0, space)) + "\" is not a text box";
    if (!input->BeginEdit()) return "the text box cannot be edited now";
    while (!input->GetText().empty()) input->Backspace();
    input->Type(args.rest.substr(space + 1));
    input->EndEdit();
    return {};
}

}  // namespace

void RegisterOnlineDriverCommands() {
    DriverCommands::Register("type", "type PANEL.field TEXT", Type);
}

}  // namespace Out_Module

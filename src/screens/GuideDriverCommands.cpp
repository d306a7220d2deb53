/*
 * Adds a driver command that finds the showing guide panel, checks that its hole is what a tap
 * would reach, and taps it. An empty result means the tap was sent; a text says why it was not.
 */
#include "screens/GuideDriverCommands.h"

#include <string>
#include <string_view>

#include "core/DriverCommands.h"
#include "engine/ui/PointerInput.h"
#include "screens/Pop_GuidePanel.h"
#include "ui/UIManager.h"

namespace Out_Module {
namespace {

std::string TapGuideHole(const DriverArgs& args, std::ostream&) {
    if (!args.rest.empty()) return "guide takes no args.rest";
    if (!UIManager::PanelShow(PanelType::GuidePanel)) return "no guide is showing";
    engine::ui::View& panel = *UIManager::panelGo.at(PanelType::GuidePanel).Get();
    auto* guide = panel.Get<Pop_GuidePanel>();
    if (!guide) return "the guide panel has no controller";
    // A real tap at the hole's centre, so whatever covers the hole would take it instead, as on a phone.
    engine::ui::View& canvas = panel.Root();
    const engine::ui::Vec2 centre = guide->clickArea.WorldPosition();
    engine::ui::View* hit = engine::ui::PointerInput::HitTest(canvas, centre);
    // The hit must be the click area itself, compared by address. A null hit means no view lies at
    // that point and is reported as "nothing".
    if (hit != &guide->clickArea) {
        return "the guide's hole at (" + std::to_string(centre.x) + ", " + std::to_string(centre.y) + ") is covered by " +
               (hit ? hit->Path() : std::string("nothing"));
    }
    engine::ui::PointerInput(canvas).Tap(centre);
    return {};
}

}  // namespace

void RegisterGuideDriverCommands() {
    DriverCommands::Register("guide", "guide", TapGuideHole);
}

}  // namespace Out_Module

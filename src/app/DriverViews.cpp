/*
 * Turns the view address a driver command names into a live view, and measures a view for
 * printing. The parsed address picks a panel root, an optional field moves the starting view, and
 * any path is searched from there. A failed step returns null with its reason in `error`. No state
 * is kept between calls.
 */
#include "app/DriverViews.h"

#include <algorithm>
#include <cmath>

#include "app/DriverScript.h"
#include "engine/JsonMapper.h"
#include "engine/ui/View.h"

namespace app {

engine::ui::View* ResolveDriverView(GameHost& host, const std::string& address, std::string& error) {
    const ViewAddress a = ParseViewAddress(address);
    engine::ui::View* root = host.PanelRoot(a.panel);
    if (!root) {
        error = "no panel \"" + std::string(a.panel) + "\"";
        return nullptr;
    }
    if (!root->ActiveInHierarchy()) {
        error = "panel \"" + std::string(a.panel) + "\" is hidden";
        return nullptr;
    }
    engine::ui::View* base = root;
    if (!a.field.empty()) {
        base = host.FieldView(a.panel, a.field);
        if (!base) {
            error = "panel \"" + std::string(a.panel) + "\" has no field \"" + std::string(a.field) + "\"";
            return nullptr;
        }
        // A field alone is the answer itself; in PANEL.field/path the search below starts at the
        // field's view, not at the panel's root.
        if (a.path.empty()) return base;
    }
    engine::ui::View* view = base->Find(a.path);
    if (!view) error = "no view at path \"" + address + "\"";
    return view;
}

nlohmann::ordered_json DriverViewBox(const engine::ui::View& view, const engine::CanvasMetrics& metrics) {
    engine::ui::Vec2 corners[4];
    view.WorldCorners(corners);
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // World units are canvas units with y up; screenshots have y down from the top-left corner.
    const float ppu = metrics.pixelsPerUnit;
    nlohmann::ordered_json box;
    box["x"] = std::lround(minX * ppu + metrics.offsetX);
    // The top edge comes from the largest y. With canvasHeight 1000, maxY 900, a scale of 0.5 and
    // offsetY 10, it is (1000 - 900) * 0.5 + 10 = 60.
    box["y"] = std::lround((metrics.canvasHeight - maxY) * ppu + metrics.offsetY);
    box["w"] = std::lround((maxX - minX) * ppu);
    box["h"] = std::lround((maxY - minY) * ppu);
    box["canvas"] = {(minX + maxX) / 2, (minY + maxY) / 2};
    return box;
}

}  // namespace app

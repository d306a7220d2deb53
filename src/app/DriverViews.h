#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/GameHost.h"
#include "engine/render/CanvasMetrics.h"

namespace app {

// The view a driver command names ("PANEL/path" or "PANEL.field[/path]"), or null with `error` set.
engine::ui::View* ResolveDriverView(GameHost& host, const std::string& address, std::string& error);

// A view's bounding box in drawable pixels (top-left origin) and its centre in canvas units (y up), as the
// driver's `where` prints it.
nlohmann::ordered_json DriverViewBox(const engine::ui::View& view, const engine::CanvasMetrics& metrics);

}  // namespace app

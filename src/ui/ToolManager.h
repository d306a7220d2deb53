#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "ui/UiState.h"

namespace engine {
class TaskRunner;
}
namespace engine::ui {
class Text;
class View;
}

namespace Out_Module {

// Small display helpers shared by the panels.
class ToolManager {
public:
    // Next frame (once layouts have sized them), places `left` and `right` side by side, centred on their
    // parent's x = 0 with `midInterval` between them; their y is kept. Runs on the host runner, so hiding
    // the calling panel does not cancel it; a view destroyed meanwhile is skipped.
    static void SetMiddleAnchor(engine::ui::View& left, engine::ui::View& right, float midInterval);

    // The countdown text of the 9-day prize-fragment period ("8d:23h:59m" … "0d:0h:0m") for the time
    // elapsed since the period began; none once more than 8 whole days have passed.
    static std::optional<std::string> GetLuckySpinTimeSpan(std::chrono::milliseconds timeSpan);

    // The longest name, in code points, any box shows before it is cut (the box's ellipsis usually comes first).
    static constexpr std::size_t NameMaxCodePoints = 64;
    // Shows a player's name in a one-line box: as plain text, control characters taken out, line breaks and
    // tabs as spaces, and cut with an ellipsis where it does not fit the box at its font size.
    static void SetNameText(engine::ui::Text& text, std::string_view name);

    // Runs the layout steps on `host` (the game manager's runner); nullptr returns to the built-in one.
    static void SetHost(engine::TaskRunner* host);

private:
    static engine::TaskRunner& Host();
    static inline engine::TaskRunner*& host_ = uiState().toolHost;
};

}  // namespace Out_Module

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// One command of a headless driver script.
struct DriverCommand {
    enum class Kind {
        Frames,      // frames N [DT]
        Wait,        // wait SECONDS
        Click,       // click PANEL/path/to/view
        Tap,         // tap X Y
        Text,        // text PANEL/path/to/view
        Shown,       // shown PANELTYPE
        Panels,      // panels
        Record,      // record
        Screenshot,  // screenshot FILE.png
        Clock,       // clock +SECONDS
        Focus,       // focus lost|gained
        Pause,       // pause on|off
        Quit,        // quit
    };
    Kind kind = Kind::Quit;
    int frames = 0;
    double seconds = 0;  // frame length for Frames, game time for Wait, clock shift for Clock
    float x = 0, y = 0;
    bool flag = false;  // focus gained / pause on
    std::string argument;  // view path, panel type or file
};

// The result of reading one script line: a command, nothing (blank or comment) or an error text.
struct ParsedLine {
    std::optional<DriverCommand> command;
    std::string error;
};

// Reads one line of a driver script.
ParsedLine ParseDriverLine(std::string_view line);

// Splits "PANEL/path/to/view" into the panel name and the path below the panel's root (may be empty).
std::pair<std::string_view, std::string_view> SplitViewPath(std::string_view path);

}  // namespace app

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// A headless driver script has one command a line; blank lines and lines starting with '#' are skipped.
//   frames N [DT]        run N frames of DT seconds (default 1/60)
//   wait SECONDS         run 1/60 s frames until that much game (scaled) time has passed
//   click PANEL/path     click the button at a view path below a panel's root
//   tap X Y              press and release at a canvas point (units, y up from the bottom-left corner)
//   text PANEL/path      print the text of a Text component as a JSON string
//   shown PANELTYPE      print true or false
//   panels               print the visible panels, front to back, as a JSON array
//   record               print the player record as JSON (null before the game has one)
//   screenshot FILE.png  draw the canvas with the software renderer and save it
//   clock +SECONDS       move the local clock (also -SECONDS)
//   focus lost|gained, pause on|off, quit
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

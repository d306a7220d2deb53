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
//   click PANEL.field    click the view a panel controller registered under a field name; both forms tap the
//                        view's centre as a player would, so a click fails on a button something covers
//   clickable PANEL.field  print whether that click would reach the button now (true or false)
//   tap X Y              press and release at a canvas point (units, y up from the bottom-left corner)
//   text PANEL/path      print the text of a Text component as a JSON string
//   where PANEL.field    print a view's bounding box in screenshot pixels (top-left origin) and its centre in
//                        canvas units (y up), as JSON
//   shown PANELTYPE      print true or false
//   panels               print the visible panels, front to back, as a JSON array
//   record               print the player record as JSON (null before the game has one)
//   screenshot FILE.png  draw the canvas with the software renderer and save it
//   clock +SECONDS       move the local clock (also -SECONDS)
//   focus lost|gained, pause on|off, quit
// Any other word names a game command registered with DriverCommands; the rest of its line is its arguments.
// The most frames one frames command runs, and the longest wait (game seconds); longer spans of time are
// for the clock command, which moves the local clock at once.
inline constexpr int kMaxFrames = 1000000;
inline constexpr double kMaxWaitSeconds = 3600;
// One command of a headless driver script.
struct DriverCommand {
    enum class Kind {
        Frames,      // frames N [DT]
        Wait,        // wait SECONDS
        Click,       // click PANEL/path/to/view
        Clickable,   // clickable PANEL/path/to/view
        Tap,         // tap X Y
        Text,        // text PANEL/path/to/view
        Where,       // where PANEL/path/to/view
        Shown,       // shown PANELTYPE
        Panels,      // panels
        Record,      // record
        Screenshot,  // screenshot FILE.png
        Clock,       // clock +SECONDS
        Focus,       // focus lost|gained
        Pause,       // pause on|off
        Quit,        // quit
        Game,        // a command registered by the game (name, then the rest of the line)
    };
    Kind kind = Kind::Quit;
    int frames = 0;
    double seconds = 0;  // frame length for Frames, game time for Wait, clock shift for Clock
    float x = 0, y = 0;
    bool flag = false;  // focus gained / pause on
    std::string argument;  // view path, panel type or file; a game command's arguments
    std::string name;      // a game command's name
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

// A view address as scripts write it: "PANEL/path/to/view" or "PANEL.field[/path/below/it]".
struct ViewAddress {
    std::string_view panel;
    std::string_view field;  // empty for the path form
    std::string_view path;   // below the panel's root, or below the field's view
};

// Reads a view address.
ViewAddress ParseViewAddress(std::string_view address);

}  // namespace app

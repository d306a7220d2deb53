#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DriverCommands.h"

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
// Every word, the driver's own and the game's, is looked up in the one registry (core/DriverCommands.h).
// The limits of frames and wait, the command a line asks for and view addresses belong to the driver's one
// command registry (core/DriverCommands.h), which the subsystems register their commands with.
using Out_Module::DriverCommand;
using Out_Module::kMaxFrames;
using Out_Module::kMaxWaitSeconds;
using Out_Module::ParseViewAddress;
using Out_Module::SplitViewPath;
using Out_Module::ViewAddress;

// The result of reading one script line: a command, nothing (blank or comment) or an error text.
struct ParsedLine {
    std::optional<DriverCommand> command;
    std::string error;
};

// Reads one line of a driver script.
ParsedLine ParseDriverLine(std::string_view line);

}  // namespace app

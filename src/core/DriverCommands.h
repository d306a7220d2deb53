#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Out_Module {

// The words of one headless-driver command line, read once for every command (built-in or the game's).
struct DriverArgs {
    // The command word.
    std::string_view name;
    // The words after it, split at blanks and tabs.
    std::vector<std::string_view> words;
    // Everything after the command word, from its first argument on, trailing blanks cut (paths and texts may
    // hold spaces); empty without arguments.
    std::string_view rest;

    // Number of words after the command word.
    std::size_t size() const { return words.size(); }
    bool empty() const { return words.empty(); }
    std::string_view operator[](std::size_t i) const { return words[i]; }

    // Reads a line ("" name for a blank one); the views point into `line`.
    static DriverArgs Read(std::string_view line);
    // The arguments of a command already read: `arguments` is its rest as it was kept.
    static DriverArgs Of(std::string_view name, std::string_view arguments);
    // A finite decimal number, optionally with a leading '+'.
    static std::optional<double> Number(std::string_view word);
    // A whole number of `int` range.
    static std::optional<int> Integer(std::string_view word);
};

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

// The most frames one frames command runs, and the longest wait (game seconds); longer spans of time are
// for the clock command, which moves the local clock at once.
inline constexpr int kMaxFrames = 1000000;
inline constexpr double kMaxWaitSeconds = 3600;
// One command of a headless driver script, as read from its line.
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

// The one registry of headless-driver commands. The driver's own commands (frames, click, …) are registered
// by the driver with a reader that checks their grammar; each subsystem registers the game commands of its
// panels (`daub`, `wheel`, …) with a handler, from a registration function of its own that the host calls.
class DriverCommands {
public:
    // Runs a game command; prints its results on `out` and returns "" on success or what failed.
    using Handler = std::function<std::string(const DriverArgs& args, std::ostream& out)>;

    // Checks a line's arguments and fills the command it asks for; "" or what is wrong with them.
    using Reader = std::function<std::string(const DriverArgs& args, DriverCommand& command)>;

    // Adds (or replaces) a game command; `usage` is shown in errors and by `help`.
    static void Register(std::string name, std::string usage, Handler handler);
    // Adds (or replaces) one of the driver's own commands, which the driver runs itself.
    static void RegisterBuiltIn(std::string name, std::string usage, Reader reader);
    // Reads a line's arguments into the command its word names; "" or what is wrong (an unknown word among it).
    static std::string Read(const DriverArgs& args, DriverCommand& command);
    // Runs a game command read before; "" or what failed.
    static std::string Run(const DriverCommand& command, std::ostream& out);
    // The handler of a game command, or null (unknown, or one of the driver's own).
    static const Handler* Find(std::string_view name);
    // The usage text of a command ("" when unknown).
    static std::string Usage(std::string_view name);
    // Every registered command's usage, in registration order.
    static std::vector<std::string> AllUsages();
    // Forgets every game command (tests); the driver's own stay.
    static void Clear();
};

}  // namespace Out_Module

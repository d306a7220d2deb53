/*
 * Turns one line of a driver script into a checked DriverCommand. ParseDriverLine splits the line
 * and hands it to the shared command registry, where the readers below are registered under their
 * command names. A reader returns an empty string after filling the command, or a message when the
 * arguments do not fit; it does not carry the command out.
 */
#include "app/DriverScript.h"

#include "app/DriverCommands.h"

namespace app {
namespace {

using Out_Module::DriverArgs;
using K = DriverCommand::Kind;

// "frames 3" means three frames of 1/60 second, and "frames 2 0.5" two frames of half a second.
// Zero is accepted for both values.
std::string FramesReader(const DriverArgs& a, DriverCommand& c) {
    if (a.size() < 1 || a.size() > 2) return "usage: frames N [DT]";
    const auto n = DriverArgs::Integer(a[0]);
    if (!n || *n < 0 || *n > kMaxFrames)
        return "frames: N must be a whole number from 0 to " + std::to_string(kMaxFrames);
    c.kind = K::Frames;
    c.frames = *n;
    c.seconds = 1.0 / 60.0;
    if (a.size() == 2) {
        const auto dt = DriverArgs::Number(a[1]);
        if (!dt || *dt < 0 || *dt > 10) return "frames: DT must be a number of seconds from 0 to 10";
        c.seconds = *dt;
    }
    return {};
}

std::string WaitReader(const DriverArgs& a, DriverCommand& c) {
    // A wrong number of arguments becomes an empty value, so one test and one message cover a
    // missing, extra, malformed or out-of-range number.
    const auto s = a.size() == 1 ? DriverArgs::Number(a[0]) : std::nullopt;
    if (!s || *s < 0 || *s > kMaxWaitSeconds)
        return "usage: wait SECONDS (a number from 0 to " + std::to_string(static_cast<int>(kMaxWaitSeconds)) +
               "; move the clock with clock +SECONDS for longer)";
    c.kind = K::Wait;
    c.seconds = *s;
    return {};
}

// A command whose argument is a view address, kept whole (paths may hold spaces).
Out_Module::DriverCommands::Reader ViewReader(K kind) {
    // `kind` is captured by value because the reader stays in the registry long after this call
    // has returned.
    return [kind](const DriverArgs& a, DriverCommand& c) -> std::string {
        if (a.empty()) return "usage: " + std::string(a.name) + " PANEL/path/to/view";
        c.kind = kind;
        // Takes the rest of the line instead of the first word: "click Shop/Buy Button" keeps
        // "Shop/Buy Button" whole.
        c.argument = std::string(a.rest);
        return {};
    };
}

// Negative coordinates are accepted. The values are read in double precision and then narrowed to
// float.
std::string TapReader(const DriverArgs& a, DriverCommand& c) {
    const auto x = a.size() == 2 ? DriverArgs::Number(a[0]) : std::nullopt;
    const auto y = a.size() == 2 ? DriverArgs::Number(a[1]) : std::nullopt;
    if (!x || !y) return "usage: tap X Y (canvas units)";
    c.kind = K::Tap;
    c.x = static_cast<float>(*x);
    c.y = static_cast<float>(*y);
    return {};
}

std::string ShownReader(const DriverArgs& a, DriverCommand& c) {
    if (a.size() != 1) return "usage: shown PANELTYPE";
    c.kind = K::Shown;
    // The name is not checked against the panel types here; an unknown one still parses.
    c.argument = std::string(a[0]);
    return {};
}

// A command without arguments.
Out_Module::DriverCommands::Reader BareReader(K kind) {
    return [kind](const DriverArgs& a, DriverCommand& c) -> std::string {
        if (!a.empty()) return std::string(a.name) + " takes no arguments";
        c.kind = kind;
        return {};
    };
}

std::string ScreenshotReader(const DriverArgs& a, DriverCommand& c) {
    if (a.empty()) return "usage: screenshot FILE.png";
    c.kind = K::Screenshot;
    // The whole rest of the line is the file name, so it may hold spaces.
    c.argument = std::string(a.rest);
    return {};
}

std::string ClockReader(const DriverArgs& a, DriverCommand& c) {
    // The sign is required because the value shifts the clock and does not set it: "clock +60" and
    // "clock -60" are read, while "clock 60" gets the usage message. The count is tested first so
    // that a missing argument is never looked at.
    const bool signedValue = a.size() == 1 && (a[0].front() == '+' || a[0].front() == '-');
    const auto s = signedValue ? DriverArgs::Number(a[0]) : std::nullopt;
    if (!s) return "usage: clock +SECONDS (or -SECONDS)";
    c.kind = K::Clock;
    c.seconds = *s;
    return {};
}

// A command taking one of two words; `on` sets the flag.
Out_Module::DriverCommands::Reader SwitchReader(K kind, std::string_view on, std::string_view off,
                                                std::string_view usage) {
    // The words are captured as views, not copies, so callers must pass text that lives as long as
    // the registry, such as string literals.
    return [kind, on, off, usage](const DriverArgs& a, DriverCommand& c) -> std::string {
        if (a.size() != 1 || (a[0] != on && a[0] != off)) return "usage: " + std::string(usage);
        c.kind = kind;
        // "pause on" gives true and "pause off" false; any third word was refused above.
        c.flag = a[0] == on;
        return {};
    };
}

// The driver's own commands go into the registry once, before the first line is read.
void RegisterBuiltIns() {
    using Out_Module::DriverCommands;
    DriverCommands::RegisterBuiltIn("frames", "frames N [DT]", FramesReader);
    DriverCommands::RegisterBuiltIn("wait", "wait SECONDS", WaitReader);
    DriverCommands::RegisterBuiltIn("click", "click PANEL/path/to/view", ViewReader(K::Click));
    DriverCommands::RegisterBuiltIn("clickable", "clickable PANEL/path/to/view", ViewReader(K::Clickable));
    DriverCommands::RegisterBuiltIn("text", "text PANEL/path/to/view", ViewReader(K::Text));
    DriverCommands::RegisterBuiltIn("where", "where PANEL/path/to/view", ViewReader(K::Where));
    DriverCommands::RegisterBuiltIn("tap", "tap X Y", TapReader);
    DriverCommands::RegisterBuiltIn("shown", "shown PANELTYPE", ShownReader);
    DriverCommands::RegisterBuiltIn("panels", "panels", BareReader(K::Panels));
    DriverCommands::RegisterBuiltIn("record", "record", BareReader(K::Record));
    DriverCommands::RegisterBuiltIn("quit", "quit", BareReader(K::Quit));
    DriverCommands::RegisterBuiltIn("screenshot", "screenshot FILE.png", ScreenshotReader);
    DriverCommands::RegisterBuiltIn("clock", "clock +SECONDS", ClockReader);
    // "gained" is the word that sets the flag, although the usage text names "lost" first.
    DriverCommands::RegisterBuiltIn("focus", "focus lost|gained",
                                    SwitchReader(K::Focus, "gained", "lost", "focus lost|gained"));
    DriverCommands::RegisterBuiltIn("pause", "pause on|off", SwitchReader(K::Pause, "on", "off", "pause on|off"));
}

}  // namespace

// There are three results: a command, an error message, or neither for a blank line or a comment.
// Callers have to tell the last one from a failure.
ParsedLine ParseDriverLine(std::string_view line) {
    // A static is initialised on the first call only, which registers the built-in commands once;
    // the comma expression just gives it a value to hold.
    static const bool builtIns = (RegisterBuiltIns(), true);
    (void)builtIns;
    // A script with Windows line endings leaves a carriage return at the end, which would
    // otherwise become part of the last word, as in "quit\r".
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const DriverArgs args = DriverArgs::Read(line);
    // Only a # at the start of the first word marks a comment; one later in the line belongs to
    // the arguments.
    if (args.name.empty() || args.name.front() == '#') return {};
    DriverCommand c;
    // The registry picks the reader by name. On an error the partly filled command is dropped and
    // only the message is returned.
    if (std::string error = Out_Module::DriverCommands::Read(args, c); !error.empty())
        return ParsedLine{std::nullopt, std::move(error)};
    return ParsedLine{std::move(c), {}};
}

}  // namespace app

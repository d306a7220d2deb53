#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Game-specific commands of the headless driver (`daub`, `state`, …), registered by the subsystems that own
// them so the driver's own parser stays small. Each subsystem's commands live in a file of their own under
// src/app/ and are registered from RegisterDriverCommands().
class DriverCommands {
public:
    // Runs a command with the rest of its line; prints its results on `out` and returns "" on success or
    // what failed.
    using Handler = std::function<std::string(std::string_view arguments, std::ostream& out)>;

    // Adds (or replaces) a command; `usage` is shown in errors and by `help`.
    static void Register(std::string name, std::string usage, Handler handler);
    // The command of that name, or null.
    static const Handler* Find(std::string_view name);
    // The usage text of a command ("" when unknown).
    static std::string Usage(std::string_view name);
    // Every registered command's usage, in registration order.
    static std::vector<std::string> AllUsages();
    // Forgets every command (tests).
    static void Clear();
};

// Registers the commands of every subsystem; called once before a script runs.
void RegisterDriverCommands();

}  // namespace app

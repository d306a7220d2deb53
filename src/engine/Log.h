#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The game's log on spdlog (kept out of this header: a message is formatted here and handed over in one
// call). Off unless switched on (--log, VEXORIA_LOG=1); tests can capture it.
class Log {
public:
    // How serious a message is.
    enum class Level { Info, Warn, Error };

    // Sets up the logger; `forceOn` keeps output on even when the game switches it off.
    static void Init(bool forceOn);
    // The game switches its output off at start-up; a forced-on log ignores that.
    static void SetEnabled(bool enabled);
    static bool Enabled();
    // True when --log or the environment asked for output.
    static bool ForcedOn();

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(Level::Info, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Warn(fmt::format_string<Args...> format, Args&&... args) {
        Write(Level::Warn, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(Level::Error, format, std::forward<Args>(args)...);
    }

    // Starts keeping every message in memory (whether or not output is on), for tests.
    static void StartCapture();
    // Stops keeping messages and forgets them.
    static void StopCapture();
    // The messages kept since StartCapture, oldest first.
    static std::vector<std::string> Captured();
    // True when some kept message contains `text`.
    static bool CapturedContains(std::string_view text);

private:
    template <typename... Args>
    static void Write(Level level, fmt::format_string<Args...> format, Args&&... args) {
        if (!Enabled() && !Capturing()) return;
        Emit(level, fmt::vformat(format, fmt::make_format_args(args...)));
    }
    static bool Capturing();
    // Hands one formatted message to the logger.
    static void Emit(Level level, std::string_view message);
};

}  // namespace engine

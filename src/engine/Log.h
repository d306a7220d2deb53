#pragma once

#include <spdlog/spdlog.h>

#include <mutex>
#include <string>
#include <vector>

namespace engine {

// The game's log on spdlog. Off unless switched on (--log, VEXORIA_LOG=1); tests can capture it.
class Log {
public:
    // Sets up the logger; `forceOn` keeps output on even when the game switches it off.
    static void Init(bool forceOn);
    // The game switches its output off at start-up; a forced-on log ignores that.
    static void SetEnabled(bool enabled);
    static bool Enabled();
    // True when --log or the environment asked for output.
    static bool ForcedOn();

    template <typename... Args>
    static void Info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
        Write(spdlog::level::info, fmt, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Warn(spdlog::format_string_t<Args...> fmt, Args&&... args) {
        Write(spdlog::level::warn, fmt, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
        Write(spdlog::level::err, fmt, std::forward<Args>(args)...);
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
    static void Write(spdlog::level::level_enum level, spdlog::format_string_t<Args...> fmt, Args&&... args) {
        if (!Enabled() && !Capturing()) return;
        Logger().log(level, fmt, std::forward<Args>(args)...);
    }
    static bool Capturing();
    static spdlog::logger& Logger();
};

}  // namespace engine

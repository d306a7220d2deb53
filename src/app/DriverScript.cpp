#include "app/DriverScript.h"

#include "app/DriverCommands.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace app {
namespace {

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::optional<double> Number(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> Count(std::string_view text) {
    int v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

ParsedLine Fail(std::string text) { return ParsedLine{std::nullopt, std::move(text)}; }

ParsedLine Ok(DriverCommand c) { return ParsedLine{std::move(c), {}}; }

}  // namespace

ParsedLine ParseDriverLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto words = Words(line);
    if (words.empty() || words[0].front() == '#') return {};
    const std::string_view name = words[0];
    const std::size_t argc = words.size() - 1;
    using K = DriverCommand::Kind;
    DriverCommand c;

    // The rest of the line after the command word, so paths and file names may contain spaces. The words are
    // views of the line, so the second one's place is known (its text may also occur in the command word).
    const auto rest = [&]() -> std::string {
        std::string_view r = line.substr(static_cast<std::size_t>(words[1].data() - line.data()));
        while (!r.empty() && (r.back() == ' ' || r.back() == '\t')) r.remove_suffix(1);
        return std::string(r);
    };

    if (name == "frames") {
        if (argc < 1 || argc > 2) return Fail("usage: frames N [DT]");
        const auto n = Count(words[1]);
        if (!n || *n < 0 || *n > kMaxFrames)
            return Fail("frames: N must be a whole number from 0 to " + std::to_string(kMaxFrames));
        c.kind = K::Frames;
        c.frames = *n;
        c.seconds = 1.0 / 60.0;
        if (argc == 2) {
            const auto dt = Number(words[2]);
            if (!dt || *dt < 0 || *dt > 10) return Fail("frames: DT must be a number of seconds from 0 to 10");
            c.seconds = *dt;
        }
        return Ok(c);
    }
    if (name == "wait") {
        const auto s = argc == 1 ? Number(words[1]) : std::nullopt;
        if (!s || *s < 0 || *s > kMaxWaitSeconds)
            return Fail("usage: wait SECONDS (a number from 0 to " + std::to_string(static_cast<int>(kMaxWaitSeconds)) +
                        "; move the clock with clock +SECONDS for longer)");
        c.kind = K::Wait;
        c.seconds = *s;
        return Ok(c);
    }
    if (name == "click" || name == "clickable" || name == "text" || name == "where") {
        if (argc < 1) return Fail("usage: " + std::string(name) + " PANEL/path/to/view");
        c.kind = name == "click" ? K::Click : name == "clickable" ? K::Clickable : name == "text" ? K::Text : K::Where;
        c.argument = rest();
        return Ok(c);
    }
    if (name == "tap") {
        const auto x = argc == 2 ? Number(words[1]) : std::nullopt;
        const auto y = argc == 2 ? Number(words[2]) : std::nullopt;
        if (!x || !y) return Fail("usage: tap X Y (canvas units)");
        c.kind = K::Tap;
        c.x = static_cast<float>(*x);
        c.y = static_cast<float>(*y);
        return Ok(c);
    }
    if (name == "shown") {
        if (argc != 1) return Fail("usage: shown PANELTYPE");
        c.kind = K::Shown;
        c.argument = std::string(words[1]);
        return Ok(c);
    }
    if (name == "panels" || name == "record" || name == "quit") {
        if (argc != 0) return Fail(std::string(name) + " takes no arguments");
        c.kind = name == "panels" ? K::Panels : name == "record" ? K::Record : K::Quit;
        return Ok(c);
    }
    if (name == "screenshot") {
        if (argc < 1) return Fail("usage: screenshot FILE.png");
        c.kind = K::Screenshot;
        c.argument = rest();
        return Ok(c);
    }
    if (name == "clock") {
        const bool signedValue = argc == 1 && (words[1].front() == '+' || words[1].front() == '-');
        const auto s = signedValue ? Number(words[1]) : std::nullopt;
        if (!s) return Fail("usage: clock +SECONDS (or -SECONDS)");
        c.kind = K::Clock;
        c.seconds = *s;
        return Ok(c);
    }
    if (name == "focus") {
        if (argc != 1 || (words[1] != "lost" && words[1] != "gained")) return Fail("usage: focus lost|gained");
        c.kind = K::Focus;
        c.flag = words[1] == "gained";
        return Ok(c);
    }
    if (name == "pause") {
        if (argc != 1 || (words[1] != "on" && words[1] != "off")) return Fail("usage: pause on|off");
        c.kind = K::Pause;
        c.flag = words[1] == "on";
        return Ok(c);
    }
    if (!DriverCommands::Find(name)) return Fail("unknown command \"" + std::string(name) + "\"");
    c.kind = K::Game;
    c.name = std::string(name);
    if (argc > 0) c.argument = rest();
    return Ok(c);
}

std::pair<std::string_view, std::string_view> SplitViewPath(std::string_view path) {
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) return {path, {}};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

ViewAddress ParseViewAddress(std::string_view address) {
    const auto [head, path] = SplitViewPath(address);
    const std::size_t dot = head.find('.');
    if (dot == std::string_view::npos) return {head, {}, path};
    return {head.substr(0, dot), head.substr(dot + 1), path};
}

}  // namespace app

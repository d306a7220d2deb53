#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/SqliteKeyValueStore.h"
#include "support/GameProcess.h"

// The real windowed game under a virtual X server: real X mouse events press play and daub, and a screenshot
// taken through the X server must show the game screen where the headless driver draws it.

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using namespace std::chrono_literals;

constexpr int kWidth = 540, kHeight = 960;

// The longest any one wait of this test may take. Each wait ends as soon as what it waits for is there, so
// the figure only matters on a loaded machine: a busy two-core machine starting an X server, the game's
// window, its loading and its saves is measured in tens of seconds, not in the second or two of an idle one.
constexpr auto kPatience = 90s;

// Polls `done` every `step` until it holds or `patience` has passed; whether it held.
template <class Done>
bool PollUntil(const Done& done, std::chrono::milliseconds step, std::chrono::steady_clock::duration patience = kPatience) {
    const auto until = std::chrono::steady_clock::now() + patience;
    while (true) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(step);
    }
}

bool HasTool(const char* name) {
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// Output of a shell command (empty when it fails).
std::string Capture(const std::string& command) {
    std::string out;
    if (std::FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
        ::pclose(p);
    }
    return out;
}

// A child process started with execvp and ended with SIGTERM (then SIGKILL) when the test is done.
class Child {
public:
    Child(std::vector<std::string> words, const std::vector<std::string>& env, const fs::path& log) {
        pid_ = ::fork();
        if (pid_ == 0) {
            for (const auto& e : env) ::putenv(const_cast<char*>(e.c_str()));
            std::FILE* o = std::freopen(log.c_str(), "w", stdout);
            std::FILE* e = std::freopen(log.c_str(), "a", stderr);
            if (!o || !e) ::_exit(127);
            std::vector<char*> argv;
            for (auto& w : words) argv.push_back(w.data());
            argv.push_back(nullptr);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~Child() { Stop(); }
    // Asks the process to end (the game saves on SIGTERM) and waits; its exit status or -1.
    int Stop() {
        if (pid_ <= 0) return status_;
        ::kill(pid_, SIGTERM);
        int raw = 0;
        // The game saves and flushes before it exits, which a loaded disk can make slow.
        if (PollUntil([&] { return ::waitpid(pid_, &raw, WNOHANG) == pid_; }, 50ms)) {
            pid_ = -1;
            return status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &raw, 0);
        pid_ = -1;
        return status_ = -1;
    }
    bool Running() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }

private:
    pid_t pid_ = -1;
    int status_ = -1;
};

// An RGB screenshot.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::array<std::uint8_t, 3>> pixels;
    const std::array<std::uint8_t, 3>& At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y * width + x)];
    }
};

std::uint32_t Big32(const std::string& data, std::size_t at) {
    return (std::uint32_t(std::uint8_t(data[at])) << 24) | (std::uint32_t(std::uint8_t(data[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(data[at + 2])) << 8) | std::uint32_t(std::uint8_t(data[at + 3]));
}

// Reads an xwd dump of a 24-bit TrueColor screen (ZPixmap, 32 bits a pixel).
std::optional<Picture> ReadXwd(const fs::path& file) {
    const std::string data = vxtest::Slurp(file);
    if (data.size() < 100) return std::nullopt;
    const std::uint32_t headerSize = Big32(data, 0), format = Big32(data, 8), width = Big32(data, 16),
                        height = Big32(data, 20), byteOrder = Big32(data, 28), bitsPerPixel = Big32(data, 44),
                        bytesPerLine = Big32(data, 48), redMask = Big32(data, 56), colours = Big32(data, 76);
    if (format != 2 || bitsPerPixel != 32) return std::nullopt;
    const std::size_t start = headerSize + std::size_t(colours) * 12;
    if (data.size() < start + std::size_t(bytesPerLine) * height) return std::nullopt;
    Picture p;
    p.width = static_cast<int>(width);
    p.height = static_cast<int>(height);
    p.pixels.resize(std::size_t(width) * height);
    const bool redHigh = redMask == 0xff0000;
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::size_t at = start + std::size_t(y) * bytesPerLine + std::size_t(x) * 4;
            std::uint32_t v = byteOrder == 0 ? (std::uint32_t(std::uint8_t(data[at])) |
                                                (std::uint32_t(std::uint8_t(data[at + 1])) << 8) |
                                                (std::uint32_t(std::uint8_t(data[at + 2])) << 16))
                                             : Big32(data, at) & 0xffffff;
            const std::uint8_t hi = (v >> 16) & 0xff, mid = (v >> 8) & 0xff, lo = v & 0xff;
            p.pixels[std::size_t(y) * width + x] =
                redHigh ? std::array<std::uint8_t, 3>{hi, mid, lo} : std::array<std::uint8_t, 3>{lo, mid, hi};
        }
    }
    return p;
}

std::optional<Picture> ReadPng(const fs::path& file) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return std::nullopt;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(raw);
    if (!rgb) return std::nullopt;
    Picture p;
    p.width = rgb->w;
    p.height = rgb->h;
    p.pixels.resize(std::size_t(rgb->w) * rgb->h);
    for (int y = 0; y < rgb->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
        for (int x = 0; x < rgb->w; ++x)
            p.pixels[std::size_t(y * rgb->w + x)] = {row[3 * x], row[3 * x + 1], row[3 * x + 2]};
    }
    SDL_FreeSurface(rgb);
    return p;
}

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    int cx() const { return x + w / 2; }
    int cy() const { return y + h / 2; }
};

Box ToBox(const std::string& line) {
    const Json j = Json::parse(line, nullptr, false);
    if (!j.is_object()) return {};
    return {j["x"].get<int>(), j["y"].get<int>(), j["w"].get<int>(), j["h"].get<int>()};
}

// Mean colour of a box.
std::array<double, 3> Mean(const Picture& p, const Box& b) {
    std::array<double, 3> sum{0, 0, 0};
    int n = 0;
    for (int y = std::max(0, b.y); y < std::min(p.height, b.y + b.h); ++y)
        for (int x = std::max(0, b.x); x < std::min(p.width, b.x + b.w); ++x, ++n)
            for (int c = 0; c < 3; ++c)
                sum[static_cast<std::size_t>(c)] += p.At(x, y)[static_cast<std::size_t>(c)];
    for (double& s : sum) s /= std::max(1, n);
    return sum;
}

double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    double d = 0;
    for (int c = 0; c < 3; ++c)
        d += std::abs(a[static_cast<std::size_t>(c)] - b[static_cast<std::size_t>(c)]);
    return d / 3;
}

// Mean absolute difference of two pictures' pixels inside a box (0 when equal, 255 at most).
double PixelDifference(const Picture& a, const Picture& b, const Box& box) {
    double sum = 0;
    int n = 0;
    for (int y = std::max(0, box.y); y < std::min({a.height, b.height, box.y + box.h}); ++y)
        for (int x = std::max(0, box.x); x < std::min({a.width, b.width, box.x + box.w}); ++x, ++n)
            for (std::size_t c = 0; c < 3; ++c) sum += std::abs(int(a.At(x, y)[c]) - int(b.At(x, y)[c]));
    return n ? sum / (3.0 * n) : 255;
}

// A free X display number, by the lock files X servers leave.
int FreeDisplay() {
    for (int n = 91; n < 130; ++n)
        if (!fs::exists("/tmp/.X" + std::to_string(n) + "-lock") &&
            !fs::exists("/tmp/.X11-unix/X" + std::to_string(n)))
            return n;
    return -1;
}

TEST(RealWindow, PlayAndDaubWithRealMouseEventsShowTheGameScreen) {
    for (const char* tool : {"Xvfb", "xdotool", "xwd"}) {
        if (!HasTool(tool))
            GTEST_SKIP()
                << tool << " is not installed (Debian packages xvfb, xdotool, x11-apps; scripts/install-deps "
                << "installs them): the real-window test is skipped";
    }
    vxtest::TempDir dir;
    const fs::path data = dir.path / "data";

    // A returning player past the tutorial, so the home screen opens with nothing in front of it.
    ASSERT_EQ(
        vxtest::RunGame(dir, "--headless --script - --data-dir " + vxtest::Quote(data.string()), "quit\n")
            .status,
        0);
    {
        engine::SqliteKeyValueStore store(data / "player.db");
        Json record = Json::parse(store.Get("bingoData").value_or("{}"));
        record["hasGetNewPlayerReward"] = true;
        record["guideStep"] = 9;
        store.Set("bingoData", record.dump());
    }
    fs::copy(data, dir.path / "window-data", fs::copy_options::recursive);

    // Where the headless driver puts the play button, the first card, its cells and the balls-left counter in
    // a 540×960 window, which called number is on it, and how it draws the game screen before and after that
    // number is daubed. The windowed game runs the same seed on the same record, so it deals the same card.
    const fs::path before = dir.path / "before.png", after = dir.path / "after.png";
    const fs::path home = dir.path / "home.png", one = dir.path / "one.png";
    std::string script =
        "wait 6\nwhere MainPanel.playButton\nscreenshot " + home.string() +
        "\nclick MainPanel.playButton\nwait 6.5\ntext GamePanel.ball_left_numText\nscreenshot " +
        one.string() +
        "\nwait 3.5\nwhere GamePanel.all_panel[0]\nwhere GamePanel.card_Nexts[1]\n"
        "text GamePanel.ball_left_numText\nstate\nscreenshot " +
        before.string() + "\n";
    for (int k = 0; k < 25; ++k)
        script += "text GamePanel.cells[0][" + std::to_string(k) + "]/Num\nwhere GamePanel.cells[0][" +
                  std::to_string(k) + "]\n";
    script += "daub\nwait 0.5\nscreenshot " + after.string() + "\nquit\n";
    const auto headless = vxtest::RunGame(
        dir, "--headless --script - --size 540x960 --data-dir " + vxtest::Quote(data.string()), script,
        "env -u VEXORIA_FEATURE_SWITCH_URL");
    ASSERT_EQ(headless.status, 0) << headless.err;
    std::vector<std::string> lines;
    for (std::size_t s = 0, e; (e = headless.out.find('\n', s)) != std::string::npos; s = e + 1)
        lines.push_back(headless.out.substr(s, e - s));
    ASSERT_EQ(lines.size(), 6u + 50u + 1u) << headless.out;
    const Box play = ToBox(lines[0]), card = ToBox(lines[2]), secondBall = ToBox(lines[3]);
    ASSERT_GT(card.w, 100);
    // The two moments compared: one ball called, then two.
    ASSERT_EQ(lines[1], "\"26\"");
    ASSERT_EQ(lines[4], "\"25\"");
    const Json state = Json::parse(lines[5]);
    ASSERT_FALSE(state["called"].empty()) << lines[5];
    std::optional<Box> daubed;
    for (const auto& number : state["called"]) {  // the earliest called number on the card
        const std::string text = "\"" + std::to_string(number.get<int>()) + "\"";
        for (int k = 0; k < 25 && !daubed; ++k)
            if (lines[6 + 2 * k] == text) daubed = ToBox(lines[7 + 2 * k]);
        if (daubed) break;
    }
    ASSERT_TRUE(daubed) << "no called number is on the card: " << lines[5];
    ASSERT_EQ(lines.back(), "1") << "the driver daubed one cell";

    const int display = FreeDisplay();
    ASSERT_GT(display, 0);
    const std::string displayName = ":" + std::to_string(display);
    Child xvfb({"Xvfb", displayName, "-screen", "0",
                std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24", "-nolisten", "tcp"},
               {}, dir.path / "xvfb.log");
    ASSERT_TRUE(PollUntil([&] { return fs::exists("/tmp/.X11-unix/X" + std::to_string(display)); }, 50ms))
        << vxtest::Slurp(dir.path / "xvfb.log");

    const std::string env = "DISPLAY=" + displayName;
    // The X server's GL driver is unloaded at exit with allocations the leak checker of sanitizer builds
    // cannot attribute; the game's own leaks are checked by the headless runs.
    Child game({VX_GAME_EXECUTABLE, "--data-dir", (dir.path / "window-data").string()},
               {env, "SDL_AUDIODRIVER=dummy", "VEXORIA_FEATURE_SWITCH_URL=", "ASAN_OPTIONS=detect_leaks=0"},
               dir.path / "game.log");
    const std::string x = "DISPLAY=" + displayName + " ";
    std::string window;
    PollUntil(
        [&] {
            window = Capture(x + "xdotool search --name 'Vexoria Bingo' 2>/dev/null | head -1");
            while (!window.empty() && (window.back() == '\n' || window.back() == ' ')) window.pop_back();
            return !window.empty() || !game.Running();
        },
        100ms);
    ASSERT_FALSE(window.empty()) << "no game window appeared:\n" << vxtest::Slurp(dir.path / "game.log");

    const auto clickAt = [&](int px, int py) {
        const std::string cmd = x + "xdotool mousemove --window " + window + " " + std::to_string(px) + " " +
                                std::to_string(py) + " mousedown 1 sleep 0.05 mouseup 1";
        return std::system(cmd.c_str()) == 0;
    };

    const auto drawnHome = ReadPng(home), drawnOne = ReadPng(one), drawnBefore = ReadPng(before),
               drawnAfter = ReadPng(after);
    ASSERT_TRUE(drawnHome && drawnOne && drawnBefore && drawnAfter);
    const fs::path shot = dir.path / "window.xwd";
    const auto screenshot = [&]() -> std::optional<Picture> {
        if (std::system((x + "xwd -silent -id " + window + " > " + vxtest::Quote(shot.string())).c_str()) !=
            0)
            return std::nullopt;
        return ReadXwd(shot);
    };
    // Waits, looking at the screen four times a second, until it shows what `shows` looks for; the game runs
    // in real time, so a slow machine only makes the wait longer.
    std::optional<Picture> screen;
    const auto waitFor = [&](const auto& shows) {
        bool shown = false;
        PollUntil(
            [&] {
                if (!game.Running()) return true;
                screen = screenshot();
                shown = screen && screen->width == kWidth && screen->height == kHeight && shows(*screen);
                return shown;
            },
            250ms);
        return shown;
    };

    // Loading runs for a few seconds of real time, then the home screen takes the press on play.
    ASSERT_TRUE(waitFor([&](const Picture& p) { return PixelDifference(p, *drawnHome, play) < 12; }))
        << "the home screen never showed:\n"
        << vxtest::Slurp(dir.path / "game.log");
    ASSERT_TRUE(clickAt(play.cx(), play.cy()));
    // Ready-go, then the first balls: once the current ball has the colour of the second ball (clearly closer
    // to it than to the first ball's), the number on the card has been called, and the player daubs it. A
    // loaded machine may show the home screen a moment before it takes taps: while the home screen still
    // shows a few seconds after the press, the player presses play again.
    auto pressedAt = std::chrono::steady_clock::now();
    ASSERT_TRUE(waitFor([&](const Picture& p) {
        if (PixelDifference(p, *drawnHome, play) < 12 && std::chrono::steady_clock::now() - pressedAt > 5s) {
            clickAt(play.cx(), play.cy());
            pressedAt = std::chrono::steady_clock::now();
        }
        const auto shown = Mean(p, secondBall);
        return Distance(shown, Mean(*drawnBefore, secondBall)) * 3 < Distance(shown, Mean(*drawnOne, secondBall));
    }))
        << "the play never reached its second ball:\n"
        << vxtest::Slurp(dir.path / "game.log");
    // A player taps a moment after the ball shows, as the headless run did (it looked a few seconds later).
    std::this_thread::sleep_for(2s);
    ASSERT_TRUE(clickAt(daubed->cx(), daubed->cy()));
    const bool daubShown = waitFor([&](const Picture& p) {
        return PixelDifference(p, *drawnAfter, *daubed) < PixelDifference(p, *drawnBefore, *daubed);
    });
    ASSERT_TRUE(game.Running()) << vxtest::Slurp(dir.path / "game.log");
    EXPECT_EQ(game.Stop(), 0) << vxtest::Slurp(dir.path / "game.log");
    ASSERT_TRUE(screen) << "unreadable X screenshot";
    EXPECT_TRUE(daubShown) << "the cell under the mouse press was not daubed";

    // Not blank: the screen has light cards on a dark background.
    const Box whole{0, 0, kWidth, kHeight};
    const auto meanCard = Mean(*screen, card), meanAll = Mean(*screen, whole);
    EXPECT_GT(Distance(meanCard, meanAll), 30) << "the window shows no card";
    // The card, the counter and the whole screen look as the headless renderer draws them.
    EXPECT_LT(Distance(meanCard, Mean(*drawnAfter, card)), 12);
    EXPECT_LT(Distance(Mean(*screen, secondBall), Mean(*drawnAfter, secondBall)), 12);
    EXPECT_LT(Distance(meanAll, Mean(*drawnAfter, whole)), 12);
    EXPECT_GT(Distance(Mean(*drawnBefore, *daubed), Mean(*drawnAfter, *daubed)), 10)
        << "a daub must change how the cell looks";
}

}  // namespace

/*
 * Runs the built game as a child process and judges it from outside: by exit status, by its output
 * and error text, by the PNG files it writes and by the save in its data folder. Most tests go
 * through RunDemo, which puts --demo before the arguments; those that need the real game's
 * resources or texts call RunGame directly. Status 0 is success, 1 a script or preview that failed
 * while being carried out, and 2 a setup that was refused. Runs share a save only when they are
 * given the same --data-dir.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/GameProcess.h"

namespace fs = std::filesystem;

namespace {

using vxtest::Quote;
using vxtest::RunResult;
using vxtest::Slurp;
using vxtest::TempDir;

// The engine's demo panel stands in for the game in these tests.
RunResult RunDemo(const TempDir& dir, const std::string& args, const std::string& script = "",
                  const std::string& env = "") {
    return vxtest::RunGame(dir, "--demo " + args, script, env);
}

// The colour of a pixel of a PNG as 0xRRGGBB.
Uint32 PixelAt(const fs::path& png, int x, int y, int* width = nullptr, int* height = nullptr) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    // EXPECT records the failure but does not leave the function, so the null check after it is
    // still needed; the caller then gets 0, which is black.
    EXPECT_NE(loaded, nullptr) << IMG_GetError();
    if (!loaded) return 0;
    // After conversion a pixel is one 32-bit value with red, green and blue in known places,
    // whatever format the PNG was loaded in.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (width) *width = s->w;
    if (height) *height = s->h;
    // The pitch is the length of a row in bytes and may include padding, so pitch / 4, not the
    // width, steps from row to row. The mask drops alpha. x and y must lie inside the image.
    const Uint32 v = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFF;
    SDL_FreeSurface(s);
    return v;
}

// Compares blue, green and red separately, since a plain difference of the packed values would let
// one channel swamp the others. With the default tolerance 0xFABA26 matches 0xF4BA26 (red differs
// by 6) but not 0xF3BA26 (by 7). The casts to int let a difference go below zero before abs.
bool Near(Uint32 a, Uint32 b, int tolerance = 6) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

std::string Hex(Uint32 v) {
    // %06X pads to at least six digits, and a 32-bit value needs at most eight, so 16 bytes leave
    // room for the terminator.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", v);
    return buf;
}

}  // namespace

TEST(GameExecutable, ClickingTheDemoButtonShowsInItsScreenshot) {
    TempDir dir;
    const fs::path before = dir.path / "before.png", after = dir.path / "after.png";
    const auto r = RunDemo(dir, "--headless --script - --seed 7 --now '2026-05-01 09:30:00' --data-dir " +
                                    Quote(dir.path / "data"),
                           "screenshot " + before.string() + "\n" +
                               "click DemoPanel/Button\n"
                               "wait 0.5\n"
                               "text DemoPanel/Counter\n"
                               "screenshot " + after.string() + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The whole output is compared, so this also checks that screenshot, click and wait print
    // nothing there.
    EXPECT_EQ(r.out, "\"Clicks: 1\"\n");
    // The button's left part, clear of its label: canvas (340, 660) is pixel (170, 630) at 540 x 960.
    int w = 0, h = 0;
    // The canvas counts y upwards and the image downwards: at half size x is 340 / 2 = 170 and y
    // is 960 - 660 / 2 = 630.
    const Uint32 gold = PixelAt(before, 170, 630, &w, &h);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    EXPECT_TRUE(Near(gold, 0xFABA26)) << Hex(gold);
    const Uint32 green = PixelAt(after, 170, 630);
    EXPECT_TRUE(Near(green, 0x4DCC73)) << Hex(green);
    // The save hook ran at the end of the script.
    EXPECT_NE(Slurp(dir.path / "data" / "demo.json").find("\"clicks\":1"), std::string::npos);
}

TEST(GameExecutable, TheSaveCarriesOverToTheNextRun) {
    TempDir dir;
    const std::string args = "--headless --script - --data-dir " + Quote(dir.path / "data");
    ASSERT_EQ(RunDemo(dir, args, "click DemoPanel/Button\nclick DemoPanel/Button\nquit\n").status, 0);
    // Nothing is clicked in this run, so a count of 2 can only come from what the first run saved
    // in the shared data folder.
    const auto second = RunDemo(dir, args, "text DemoPanel/Counter\n");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out, "\"Clicks: 2\"\n");
}

TEST(GameExecutable, ScriptErrorsExitWithStatusOneAndTheLine) {
    TempDir dir;
    struct Case {
        const char* script;
        const char* expect;
    };
    for (const Case c : {Case{"panels\n# fine so far\nteleport home\n", "line 3"},
                         Case{"frames 2\nclick DemoPanel/Missing/View\n", "line 2"}}) {
        const auto r = RunDemo(dir, "--headless --script -", c.script);
        EXPECT_EQ(r.status, 1) << c.script;
        EXPECT_NE(r.err.find(c.expect), std::string::npos) << r.err;
    }
    // A script file that does not exist gives status 1, unlike a folder given as the script, which
    // the next test expects to give 2.
    const auto missingScript = RunDemo(dir, "--headless --script " + Quote(dir.path / "nope.txt"));
    EXPECT_EQ(missingScript.status, 1);
    EXPECT_NE(missingScript.err.find("nope.txt"), std::string::npos) << missingScript.err;
}

TEST(GameExecutable, SetupErrorsExitWithStatusTwo) {
    TempDir dir;
    struct Case {
        std::string args;
        const char* expect;
    };
    std::filesystem::create_directories(dir.path / "empty");
    std::filesystem::create_directories(dir.path / "folder");
    // The expected text names the option or path at fault. Values in '' reach the game as empty
    // strings, which must count as missing. "none" is deliberately not created above, and the
    // first --preview row is refused for having no output file.
    for (const Case& c : {Case{"--headless --script - --resources " + Quote(dir.path / "none"), "resources"},
                          Case{"--headless --script - --now yesterday", "--now"},
                          Case{"--preview Out_Module/Prefabs/Demo/DemoPanel", "--out"},
                          Case{"--preview Out_Module/Prefabs/Demo/DemoPanel --out x.png --size big", "--size"},
                          Case{"--headless --script " + Quote(dir.path / "folder"), "folder"},
                          Case{"--preview '' --out x.png", "--preview needs a value"},
                          Case{"--headless --script - --data-dir ''", "--data-dir needs a value"},
                          Case{"--headless --script - --seed -1", "--seed"},
                          Case{"--headless --script - --seed 18446744073709551616", "--seed"},
                          Case{"--headless --bogus", "bogus"}}) {
        const auto r = RunDemo(dir, c.args);
        EXPECT_EQ(r.status, 2) << c.args << ": " << r.err;
        EXPECT_NE(r.err.find(c.expect), std::string::npos) << c.args << ": " << r.err;
    }
    // A folder without the game's resources is refused before the save folder is made.
    const auto r = vxtest::RunGame(dir, "--headless --script - --resources " + Quote(dir.path / "empty") +
                                            " --data-dir " + Quote(dir.path / "data"), "quit\n");
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("resources"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path / "data")) << "nothing is written";
}

TEST(GameExecutable, ALanguageTheGameLacksFallsBackToEnglishWithAWarning) {
    TempDir dir;
    // Falling back is not an error: the status stays 0 and the warning repeats the code as it was
    // asked for. Separate data folders keep one run's save out of the next.
    for (const char* code : {"ar", "xx"}) {
        const auto r = vxtest::RunGame(dir, std::string("--headless --script - --log --language ") + code +
                                                " --data-dir " + Quote(dir.path / code), "quit\n");
        EXPECT_EQ(r.status, 0) << code << ": " << r.err;
        EXPECT_NE(r.err.find("no texts in \"" + std::string(code) + "\"; using English (en)"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("(en)"), std::string::npos) << "the log names the language by its code: " << r.err;
    }
}

TEST(GameExecutable, LanguageCodesAreReadInAnyCase) {
    TempDir dir;
    struct Case {
        const char* asked;
        const char* chosen;  // as the log names the language picked
    };
    // Case is ignored and an underscore counts as a hyphen, so PT_br gives pt-BR. The script name
    // in zh-hant leads to zh-TW, and a region the game has no texts for is dropped: DE-at gives
    // de.
    for (const Case c : {Case{"JA", "(ja)"}, Case{"KO", "(ko)"}, Case{"HI", "(hi)"}, Case{"ZH-TW", "(zh-TW)"},
                         Case{"zh-hant", "(zh-TW)"}, Case{"PT_br", "(pt-BR)"}, Case{"DE-at", "(de)"}}) {
        const auto r = vxtest::RunGame(dir, std::string("--headless --script - --log --language ") + c.asked +
                                                " --data-dir " + Quote(dir.path / c.asked), "frames 2\nquit\n");
        EXPECT_EQ(r.status, 0) << c.asked << ": " << r.err;
        EXPECT_NE(r.err.find(c.chosen), std::string::npos) << c.asked << ": " << r.err;
        EXPECT_EQ(r.err.find("no texts in"), std::string::npos) << c.asked << " is one of the game's: " << r.err;
    }
}

TEST(GameExecutable, AScriptMayStartWithAByteOrderMark) {
    TempDir dir;
    // The three bytes are the UTF-8 byte order mark; left in place they would become part of the
    // first word, which would then not read as "frames". The literal is split because a hex escape
    // takes in all hex digits that follow, and the f of "frames" is one.
    const auto r = RunDemo(dir, "--headless --script - --data-dir " + Quote(dir.path / "data"),
                           "\xEF\xBB\xBF" "frames 2\nquit\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(GameExecutable, PreviewRendersATemplateAtTheAskedSize) {
    TempDir dir;
    const fs::path png = dir.path / "preview.png";
    const auto r = RunDemo(dir, "--preview Out_Module/Prefabs/Demo/DemoPanel --out " + Quote(png) + " --size 360x640");
    ASSERT_EQ(r.status, 0) << r.err;
    // At 360 wide the scale is 360 / 1080, a third: x is 540 / 3 = 180 and y, turned to count
    // downwards, is 640 - 660 / 3 = 420.
    int w = 0, h = 0;
    // The middle of the button: canvas (540, 660) at a third of full size.
    const Uint32 button = PixelAt(png, 180, 420, &w, &h);
    EXPECT_EQ(w, 360);
    EXPECT_EQ(h, 640);
    EXPECT_TRUE(Near(button, 0xFABA26, 10)) << Hex(button);

    // The options are in order here and only the template is missing, hence status 1 and not the 2
    // of a refused setup.
    const auto missing = RunDemo(dir, "--preview Out_Module/Prefabs/Demo/NoSuchPanel --out " + Quote(png));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("NoSuchPanel"), std::string::npos) << missing.err;
}

TEST(GameExecutable, TheWindowOpensRunsAndClosesWhereADisplayDriverExists) {
    TempDir dir;
    // The dummy video driver needs no display; where SDL lacks it the window cannot open at all.
    const auto r = RunDemo(dir, "--quit-after-frames 5 --data-dir " + Quote(dir.path / "data"), "",
                           "SDL_VIDEODRIVER=dummy");
    // Skips only for this one message; another failure to start still reaches the status check
    // below.
    if (r.status != 0 && r.err.find("cannot start the display") != std::string::npos)
        GTEST_SKIP() << "no usable video driver: " << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir.path / "data" / "demo.json")) << "closing the window saves";
}

TEST(GameExecutable, TerminationSignalsQuitCleanlyAndSave) {
    TempDir dir;
    struct Case {
        const char* mode;
        const char* signal;
        int status;
    };
    // A headless driver waiting for its next script line, and an open window, each get a signal.
    for (const Case c : {Case{"--headless --script -", "TERM", 1}, Case{"", "INT", 0}}) {
        const fs::path data = dir.path / (std::string("data_") + c.signal);
        // Opening a pipe for reading blocks until someone opens it for writing, so the game starts
        // once the shell's exec 3> opens the other end. Descriptor 3 must stay open until wait
        // returns: closing it sooner would give the driver end of input, and it could finish
        // before the signal came.
        const fs::path fifo = dir.path / (std::string("script_") + c.signal);
        // The script is a pipe kept open and empty, so a headless driver sits waiting for its next line. The data
        // folder appears once the game has started (after its signal handlers), so slow machines wait longer.
        const std::string cmd = "mkfifo " + Quote(fifo) + "; SDL_VIDEODRIVER=dummy " + Quote(VX_GAME_EXECUTABLE) +
                                " --demo " + c.mode + " --data-dir " + Quote(data) + " <" + Quote(fifo) + " >/dev/null 2>" +
                                Quote(dir.path / "err.txt") + " & pid=$!; exec 3>" + Quote(fifo) +
                                "; for i in $(seq 100); do [ -d " + Quote(data.string()) + " ] && break; sleep 0.1; done; sleep 0.3; kill -" + c.signal + " $pid; wait $pid; code=$?; exec 3>&-; exit $code";
        // The loop looks for the data folder up to 100 times, 0.1 s apart, so it gives up after
        // about ten seconds. The shell exits with the code that wait returned, which passes the
        // game's own status on. Had the signal killed the game outright, that would be 128 plus
        // the signal number, 143 for TERM, and the check below would fail.
        const int raw = std::system(("bash -c " + Quote(cmd)).c_str());
        const std::string err = Slurp(dir.path / "err.txt");
        // Moves on to the next case where GTEST_SKIP would end the whole test.
        if (err.find("cannot start the display") != std::string::npos) continue;
        // WEXITSTATUS has a meaning only when the process exited by itself, so this must hold
        // first.
        ASSERT_TRUE(WIFEXITED(raw)) << c.signal;
        EXPECT_EQ(WEXITSTATUS(raw), c.status) << c.signal << ": " << err;
        EXPECT_TRUE(fs::exists(data / "demo.json")) << c.signal << ": the quit hook saved";
    }
}

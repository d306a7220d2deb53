#pragma once

// Runs the real game executable for end-to-end tests: a temporary folder, the game with a script on its
// standard input, and what it printed.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vxtest {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string Slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Quotes a word for the shell.
inline std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A fresh temporary folder per test, removed afterwards.
struct TempDir {
    fs::path path;
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = fs::temp_directory_path() /
               ("vx_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

// Runs the game executable with arguments (and `env` prefixed), a script on standard input.
inline RunResult RunGame(const TempDir& dir, const std::string& args, const std::string& script = "",
                         const std::string& env = "") {
    const fs::path in = dir.path / "stdin.txt", out = dir.path / "stdout.txt", err = dir.path / "stderr.txt";
    std::ofstream(in) << script;
    const std::string cmd = env + " " + Quote(VX_GAME_EXECUTABLE) + " " + args + " <" + Quote(in) + " >" +
                            Quote(out) + " 2>" + Quote(err);
    const int raw = std::system(cmd.c_str());
    RunResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
}

}  // namespace vxtest

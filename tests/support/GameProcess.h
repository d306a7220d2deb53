#pragma once

// Runs the real game executable for end-to-end tests: a temporary folder, the game with a script on its
// standard input, and what it printed; or the game kept running (LiveGame) to be fed, signalled or killed.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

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

// The game executable running while a test talks to it: script lines go to its standard input one at a time,
// and the test can wait for output, signal it (SIGKILL included) and collect its exit status.
class LiveGame {
public:
    LiveGame(const TempDir& dir, const std::vector<std::string>& args) : LiveGame(dir.path, args) {}
    // The same with its output files in `folder` (several games at once each need their own).
    LiveGame(const fs::path& folder, const std::vector<std::string>& args)
        : out_(folder / "live_stdout.txt"), err_(folder / "live_stderr.txt") {
        // A previous game's output must not be read as this one's before the child has truncated it.
        std::error_code ignored;
        fs::remove(out_, ignored);
        fs::remove(err_, ignored);
        int fds[2];
        // Close-on-exec, so games started by other threads never inherit this game's input.
        if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[0], 0);
            ::close(fds[0]);
            ::close(fds[1]);
            std::FILE* o = std::freopen(out_.c_str(), "w", stdout);
            std::FILE* e = std::freopen(err_.c_str(), "w", stderr);
            if (!o || !e) ::_exit(127);
            std::vector<std::string> words{VX_GAME_EXECUTABLE};
            words.insert(words.end(), args.begin(), args.end());
            std::vector<char*> argv;
            for (auto& w : words) argv.push_back(w.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(fds[0]);
        in_ = fds[1];
    }
    LiveGame(const LiveGame&) = delete;
    LiveGame& operator=(const LiveGame&) = delete;
    ~LiveGame() {
        if (in_ >= 0) ::close(in_);
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    // Writes script text (whole lines) to the game's standard input.
    void Send(const std::string& text) {
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(in_, text.data() + done, text.size() - done);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }
    // Waits until the game has printed at least `lines` lines; false when it did not within `seconds`.
    bool WaitForLines(std::size_t lines, double seconds = 60) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            const std::string o = Out();
            if (static_cast<std::size_t>(std::count(o.begin(), o.end(), '\n')) >= lines) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // Sends commands and returns the `lines` lines they print (only what was printed since the last answer is
    // read); throws, with the game's standard error, when they do not come within `seconds`.
    std::vector<std::string> Ask(const std::string& commands, std::size_t lines, double seconds = 60) {
        Send(commands + "\n");
        std::vector<std::string> answer;
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (answer.size() < lines) {
            if (std::chrono::steady_clock::now() > until)
                throw std::runtime_error("no answer to \"" + commands + "\": " + Err());
            std::ifstream in(out_);
            in.seekg(static_cast<std::streamoff>(answered_));
            std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const std::size_t end = chunk.rfind('\n');
            if (end == std::string::npos) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            answered_ += end + 1;
            std::istringstream split(chunk.substr(0, end + 1));
            for (std::string line; std::getline(split, line);) answer.push_back(line);
        }
        return answer;
    }
    void Signal(int sig) { ::kill(pid_, sig); }
    // Closes standard input and waits for the game to end: its exit status, or -1 when a signal ended it.
    int Wait() {
        if (in_ >= 0) ::close(in_);
        in_ = -1;
        int raw = 0;
        ::waitpid(pid_, &raw, 0);
        exited_ = true;
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string Out() const { return Slurp(out_); }
    std::string Err() const { return Slurp(err_); }

private:
    fs::path out_, err_;
    pid_t pid_ = -1;
    int in_ = -1;
    bool exited_ = false;
    std::size_t answered_ = 0;  // bytes of standard output Ask has handed out
};

}  // namespace vxtest

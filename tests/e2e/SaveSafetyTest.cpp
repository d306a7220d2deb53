#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <filesystem>

#include "support/GameProcess.h"

// The real game, headless: what is saved when the app is killed, and what a save that fails does at quit.

namespace {
using vxtest::Quote;
using vxtest::TempDir;
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

std::vector<std::string> Args(const TempDir& dir, const std::string& now) {
    return {"--headless", "--script", "-", "--seed", "3", "--now", now, "--data-dir", (dir.path / "data").string()};
}

// RunGame takes one command string, so each argument is quoted; the space inside the --now value
// would otherwise split it in two.
std::string Joined(const std::vector<std::string>& args) {
    std::string s;
    for (const auto& a : args) s += Quote(a) + " ";
    return s;
}

}  // namespace

TEST(SaveSafety, KilledRightAfterPressingPlayTheSpentCardStaysSpent) {
    TempDir dir;
    {
        vxtest::LiveGame game(dir, Args(dir, "2026-06-01 12:00:00"));
        // Home screen, the gift taken, the guide's steps up to its play (one card), one more frame, then the
        // player swipes the app away.
        game.Send("wait 6\nclick GetSingleCashPanel.saveButton\nguide\nguide\nguide\nframes 1\npanels\n");
        ASSERT_TRUE(game.WaitForLines(1)) << game.Err();
        game.Signal(SIGKILL);
        EXPECT_EQ(game.Wait(), -1);
    }
    const auto r = vxtest::RunGame(dir, Joined(Args(dir, "2026-06-01 12:01:00")), "record\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Json::parse(r.out)["cardNum"], 5) << "the card spent on the play is not given back";
    EXPECT_EQ(Json::parse(r.out)["totalPlayTimes"], 1);
}

TEST(SaveSafety, ASaveRefusedAtQuitIsPrintedAndTheExitStatusIsNotZero) {
    TempDir dir;
    ASSERT_EQ(vxtest::RunGame(dir, Joined(Args(dir, "2026-06-01 12:00:00")), "quit\n").status, 0);

    vxtest::LiveGame game(dir, Args(dir, "2026-06-01 13:00:00"));
    game.Send("panels\n");
    // Waiting for a reply puts the lock after start-up, so it is the save at quit that gets
    // refused.
    ASSERT_TRUE(game.WaitForLines(1)) << game.Err();
    // Another program holds the save file's write lock, so every write is refused.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path / "data" / "player.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    game.Send("quit\n");
    const int status = game.Wait();
    // The lock is released only after the game has ended, so no retry during quit can succeed.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(status, 3) << game.Err();
    EXPECT_NE(game.Err().find("could not be saved"), std::string::npos) << game.Err();
    EXPECT_NE(game.Err().find("locked"), std::string::npos) << game.Err();
}

TEST(SaveSafety, AReadOnlySaveFileIsReportedAtQuit) {
    if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not stop the superuser";
    TempDir dir;
    ASSERT_EQ(vxtest::RunGame(dir, Joined(Args(dir, "2026-06-01 12:00:00")), "quit\n").status, 0);
    fs::permissions(dir.path / "data" / "player.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto r = vxtest::RunGame(dir, Joined(Args(dir, "2026-06-02 12:00:00")), "quit\n");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("could not be saved"), std::string::npos) << r.err;
    fs::permissions(dir.path / "data" / "player.db", fs::perms::owner_all);
}

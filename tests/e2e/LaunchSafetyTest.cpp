/*
 * Runs the game as a child process on a temporary save folder and judges it by its exit status,
 * its output, its error text and what it leaves on disk. Saves are read and edited directly
 * through SqliteKeyValueStore under the key bingoData, without the game's help. Folder snapshots
 * and a resource tree with one file swapped let the tests compare a refused launch with the state
 * before it. Status 2 means a refused start and 0 a script that ran to its quit, so the order
 * matters: a baseline must be taken before the launch it is compared with.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/SqliteKeyValueStore.h"
#include "support/GameProcess.h"

// The real game, headless: what a launch refuses before it writes anything (a second copy on the same save,
// a damaged asset), and what the first save of a new player or of a damaged record holds.

namespace {
using vxtest::Quote;
using vxtest::RunGame;
using vxtest::TempDir;
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// The arguments unquoted, as LiveGame takes them; Args quotes the same list for RunGame's command
// line, so both kinds of launch get the same seed and save folder.
std::vector<std::string> ArgList(const fs::path& data, const std::string& now) {
    return {"--headless", "--script", "-", "--seed", "1", "--now", now, "--data-dir", data.string()};
}

std::string Args(const fs::path& data, const std::string& now, const std::string& more = "") {
    std::string s;
    for (const auto& a : ArgList(data, now)) s += Quote(a) + " ";
    return s + more;
}

// Every file in a folder with its size and modification time: what a run must leave as it found.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Snapshot(const fs::path& folder) {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
    // Throws when the folder does not exist, so a launch must have created it first. The
    // modification time also shows a rewrite that leaves the size unchanged.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().string()] = {entry.file_size(), entry.last_write_time()};
    return files;
}

// An absent record reads as an empty string, the same as a stored empty one.
std::string StoredText(const fs::path& data) {
    engine::SqliteKeyValueStore store(data / "player.db");
    return store.Get("bingoData").value_or("");
}

// The shipped resources as links, but for one file written with `text` (the folders on its way are real).
fs::path ResourcesWithFile(const fs::path& folder, const fs::path& relative, const std::string& text) {
    const fs::path source = VX_SOURCE_RESOURCES;
    const fs::path root = folder / "resources";
    fs::path from = source, to = root;
    fs::create_directories(to);
    // For Out_Module/Config.json the first pass links the siblings of Out_Module and makes that
    // folder real; the second links all in it but Config.json. A linked folder on the way would
    // send the write below into the shipped resources. The links keep the source path as given, so
    // it has to be absolute.
    for (const auto& part : relative) {
        for (const auto& entry : fs::directory_iterator(from))
            if (entry.path().filename() != part) fs::create_symlink(entry.path(), to / entry.path().filename());
        from /= part;
        to /= part;
        if (fs::is_directory(from)) fs::create_directories(to);
    }
    std::ofstream(to, std::ios::binary) << text;
    return root;
}

std::string Head(const fs::path& file, std::size_t bytes) {
    std::ifstream in(file, std::ios::binary);
    std::string text(bytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(bytes));
    // A file shorter than `bytes` gives only what was read, and one that cannot be opened gives an
    // empty string.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

}  // namespace

TEST(LaunchSafety, ASecondCopyOnTheSameSaveIsRefusedWritingNothingAndAKilledCopyLeavesNoLock) {
    TempDir dir;
    const fs::path data = dir.path / "data";
    const fs::path firstOut = dir.path / "first";
    fs::create_directories(firstOut);
    vxtest::LiveGame first(firstOut, ArgList(data, "2026-06-01 12:00:00"));
    first.Send("wait 2\nrecord\n");
    // The printed record shows that the first copy is past its start; a snapshot taken earlier
    // could race with the writes of its launch.
    ASSERT_TRUE(first.WaitForLines(1)) << first.Err();
    const std::string before = StoredText(data);
    const auto files = Snapshot(data);

    // The second script would outlast the ten-second autosave and press Play, so a copy that
    // wrongly ran would have had its chance to write.
    for (const char* script : {"record\nquit\n", "wait 11\nclick MainPanel/Play\nquit\n"}) {
        SCOPED_TRACE(script);
        const auto second = RunGame(dir, Args(data, "2026-06-01 12:00:05"), script);
        EXPECT_EQ(second.status, 2);
        EXPECT_NE(second.err.find("already running with the save in " + data.string()), std::string::npos)
            << second.err;
        EXPECT_EQ(second.out, "") << "the second copy never ran its script";
        EXPECT_EQ(Snapshot(data), files) << "nothing in the save folder was written";
        EXPECT_EQ(StoredText(data), before);
    }

    // A copy that is killed lets go of the save with its process.
    first.Signal(SIGKILL);
    // Waiting for the process to end comes before the relaunch, which could otherwise still meet
    // the dying copy's hold on the save.
    EXPECT_EQ(first.Wait(), -1);
    const auto after = RunGame(dir, Args(data, "2026-06-01 12:01:00"), "quit\n");
    EXPECT_EQ(after.status, 0) << after.err;

    // Another save folder is another game.
    const auto other = RunGame(dir, Args(dir.path / "other", "2026-06-01 12:01:00"), "quit\n");
    EXPECT_EQ(other.status, 0) << other.err;
}

TEST(LaunchSafety, AFirstLaunchEndedWhileLoadingHasAlreadyStoredThePack) {
    struct Case {
        const char* env;
        bool packB;
    };
    for (const Case c : {Case{"", true}, Case{"VEXORIA_NEW_PLAYER_PACK=A", false}}) {
        SCOPED_TRACE(c.env);
        TempDir dir;
        const fs::path data = dir.path / "data";
        // An inherited value is removed first, so the empty case really runs without the variable
        // and gets pack B.
        const std::string env = std::string("env -u VEXORIA_NEW_PLAYER_PACK ") + c.env;
        const auto quick = RunGame(dir, Args(data, "2026-06-01 12:00:00"), "wait 0.5\npanels\nquit\n", env);
        ASSERT_EQ(quick.status, 0) << quick.err;
        ASSERT_EQ(quick.out, "[\"LoadingPanel\"]\n") << "the launch ended during loading";
        EXPECT_EQ(Json::parse(StoredText(data))["isPackB"], c.packB);

        // The next launch is not a new player's; it shows the pack the first one chose.
        const auto next = RunGame(dir, Args(data, "2026-06-01 12:05:00"), "wait 2\nrecord\nquit\n",
                                  "env -u VEXORIA_NEW_PLAYER_PACK VEXORIA_NEW_PLAYER_PACK=A");
        ASSERT_EQ(next.status, 0) << next.err;
        // The variable asks for pack A on this launch in both cases, so the true expected in the
        // first case can only come from the stored record.
        EXPECT_EQ(Json::parse(next.out)["isPackBThisTime"], c.packB);
    }
}

TEST(LaunchSafety, ADamagedAssetEndsTheStartWithStatusTwoNamingItBeforeAnythingIsWritten) {
    const fs::path source = VX_SOURCE_RESOURCES;
    const std::string svg = "Out_Module/SpriteAtlas/Game/Ball_Blue.svg";
    struct Case {
        std::string file;
        std::string text;
    };
    // The damage ranges from JSON cut short, through well-formed JSON with a number where children
    // belong, to 300 unclosed brackets, half an image, text in place of sound and an empty file.
    for (const Case& c : {Case{"Out_Module/Prefabs/BasePanel/GamePanel.json", "{\"name\": \"GamePanel\", "},
                          Case{"Out_Module/Prefabs/Menu.json", "{\"name\": \"Menu\", \"children\": 3}"},
                          Case{"Out_Module/Prefabs/PopPanel/WheelPanel.json", std::string(300, '[')},
                          Case{svg, Head(source / svg, 200)},
                          Case{"Out_Module/AudioClips/Bingo.ogg", "not a sound"},
                          Case{"Out_Module/AudioClips/BallNum/英文/75.ogg", ""},
                          Case{"Out_Module/Config.json", "{\"cardRewards\": "}}) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        const fs::path resources = ResourcesWithFile(dir.path, c.file, c.text);
        const fs::path data = dir.path / "data";
        const auto r = RunGame(dir, Args(data, "2026-06-01 12:00:00", "--resources " + Quote(resources.string())),
                               "record\nquit\n");
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.file), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(fs::exists(data)) << "nothing is written, not even the save folder";
    }
}

TEST(LaunchSafety, ARecordFieldNestedEightyThousandLevelsDeepIsRepairedAndTheGameRuns) {
    TempDir dir;
    const fs::path data = dir.path / "data";
    ASSERT_EQ(RunGame(dir, Args(data, "2026-06-01 12:00:00"), "quit\n").status, 0);
    Json record = Json::parse(StoredText(data));
    // A marker a later launch can only get from this record, which tells a repair of one field
    // from a fresh start.
    record["gold"] = 777;
    std::string text = record.dump();
    const std::string deep = std::string(80000, '[') + std::string(80000, ']');
    // The deep value is spliced into the text, because dumping it from a Json object would recurse
    // through all 80,000 levels. The field is dumped in the same compact form as the record, so
    // the search matches exactly.
    const std::string field = "\"amazonCard\":" + record["amazonCard"].dump();
    ASSERT_NE(text.find(field), std::string::npos);
    text.replace(text.find(field), field.size(), "\"amazonCard\":" + deep);
    {
        // The inner scope closes the store before the game opens the same database.
        engine::SqliteKeyValueStore store(data / "player.db");
        store.Set("bingoData", text);
    }

    // The second launch shows that the repaired record also loads, with the kept and the reset
    // field unchanged.
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch);
        const auto r = RunGame(dir, Args(data, "2026-06-01 12:05:00"), "wait 2\nrecord\nquit\n");
        ASSERT_EQ(r.status, 0) << r.err;
        const Json loaded = Json::parse(r.out);
        EXPECT_EQ(loaded["gold"], 777) << "the other fields are kept";
        EXPECT_EQ(loaded["amazonCard"], 0) << "the deep field takes a new player's value";
    }
    engine::SqliteKeyValueStore store(data / "player.db");
    // The key ends in the time given by --now, which both launches share; the text must match the
    // spliced record byte for byte.
    EXPECT_EQ(store.Get("bingoData.damaged.2026-06-01 12:05:00"), text) << "the damaged text is kept aside";
}

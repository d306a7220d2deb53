/*
 * Checks the key-value stores that hold the save: the SQLite one for lasting, whole and promptly
 * visible writes and for clear errors, the in-memory one for the same basic behaviour. Several
 * tests open two connections to one file, standing for a later launch or another reader. Each
 * works in its own TempDir, whose path depends on the test's name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/MemoryKeyValueStore.h"
#include "engine/SqliteKeyValueStore.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {
// A fresh folder per test, removed afterwards.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() /
               ("vx-kv-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left. The folder itself is not created, so a
        // test that writes files directly has to create it first.
        fs::remove_all(path);
    }
    ~TempDir() { fs::remove_all(path); }
};
}  // namespace

TEST(SqliteKeyValueStore, ValuesSurviveCloseAndReopen) {
    TempDir dir;
    // Neither the folder nor its parent exists yet, so opening the store has to create both.
    const fs::path file = dir.path / "nested" / "player.db";
    {
        SqliteKeyValueStore store(file);
        EXPECT_FALSE(store.Get("bingoData").has_value());
        store.Set("bingoData", "{\"gold\":1}");
        store.Set("bingoData", "{\"gold\":2}");
        // The length is given because the text would otherwise end at the nul: 4 + 1 + 3 = 8
        // bytes.
        store.Set("other", std::string("with\0nul", 8));
        store.Set("empty", "");
    }
    SqliteKeyValueStore reopened(file);
    EXPECT_EQ(reopened.Get("bingoData"), "{\"gold\":2}");
    EXPECT_EQ(reopened.Get("other"), std::string("with\0nul", 8));
    // An empty value is still a value, unlike a missing key, which gives no result.
    EXPECT_EQ(reopened.Get("empty"), "");
    reopened.Remove("other");
    EXPECT_FALSE(reopened.Has("other"));
}

TEST(SqliteKeyValueStore, KeysAreDataNotSql) {
    TempDir dir;
    SqliteKeyValueStore store(dir.path / "player.db");
    // Pasted into a statement, this key would close the string and drop the table.
    const std::string hostile = "x'); DROP TABLE kv; --";
    store.Set(hostile, "v");
    store.Set("safe", "still here");
    EXPECT_EQ(store.Get(hostile), "v");
    EXPECT_EQ(store.Get("safe"), "still here");
}

TEST(SqliteKeyValueStore, ReplaceKeepsOldOrNewValueWhole) {
    // A second connection reading while the first replaces a large value never sees a mix.
    TempDir dir;
    const fs::path file = dir.path / "player.db";
    SqliteKeyValueStore writer(file);
    SqliteKeyValueStore reader(file);
    const std::string a(200000, 'a'), b(200000, 'b');
    writer.Set("k", a);
    for (int i = 0; i < 20; ++i) {
        // The store starts with a, and even rounds write b while odd ones write a, so every round
        // really changes the value. At 200,000 bytes it spans many database pages, which would
        // make a partial write visible.
        writer.Set("k", i % 2 ? a : b);
        const auto seen = reader.Get("k");
        ASSERT_TRUE(seen.has_value());
        ASSERT_TRUE(*seen == a || *seen == b);
    }
}

TEST(SqliteKeyValueStore, UnopenableFileIsAClearError) {
    TempDir dir;
    fs::create_directories(dir.path);
    const fs::path notADb = dir.path / "player.db";
    // The stream is a temporary, so the text is flushed and the file closed before the store opens
    // it.
    std::ofstream(notADb) << "this is not a database, just some text that is long enough to have a header";
    try {
        SqliteKeyValueStore store(notADb);
        FAIL() << "opening a non-database must fail";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("player.db"), std::string::npos) << e.what();
    }
    // A plain file stands where the store needs a folder, so player.db cannot be created below it.
    const fs::path blockedFolder = dir.path / "file-in-the-way";
    std::ofstream(blockedFolder) << "x";
    EXPECT_THROW(SqliteKeyValueStore(blockedFolder / "player.db"), StoreError);
}

TEST(MemoryKeyValueStore, BehavesLikeTheFileStore) {
    MemoryKeyValueStore store;
    EXPECT_FALSE(store.Has("a"));
    store.Set("a", "1");
    store.Set("a", "2");
    EXPECT_EQ(store.Get("a"), "2");
    store.Remove("a");
    EXPECT_FALSE(store.Get("a").has_value());
}

TEST(SqliteKeyValueStore, AWriteReachesOtherReadersAtOnceAndFlushEmptiesTheLog) {
    TempDir dir;
    const fs::path file = dir.path / "player.db";
    SqliteKeyValueStore game(file);
    game.Set("bingoData", "{\"cardNum\":5}");
    // A reader that opens the file now (as the next launch would after a kill) sees the write.
    EXPECT_EQ(SqliteKeyValueStore(file).Get("bingoData"), "{\"cardNum\":5}");
    // The write is still in SQLite's write-ahead log. The short-lived reader above does not clear
    // the log when it closes, because the game's connection is still open.
    EXPECT_GT(fs::file_size(fs::path(file.string() + "-wal")), 0u);
    game.Flush();
    // The log must be emptied but still be there, since file_size throws for a missing file.
    EXPECT_EQ(fs::file_size(fs::path(file.string() + "-wal")), 0u) << "the log is copied into the file";
    EXPECT_EQ(SqliteKeyValueStore(file).Get("bingoData"), "{\"cardNum\":5}");
}

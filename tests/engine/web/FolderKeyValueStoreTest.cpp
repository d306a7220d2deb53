/*
 * Checks a key-value store that keeps each value in a file of its own and calls a callback once a
 * change is on disk. The tests work in a temporary folder and count the callbacks, so they see
 * both what reads back and when the copy to lasting storage is asked for. They also cover how keys
 * become file names and what remains after a write fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/web/FolderKeyValueStore.h"

namespace fs = std::filesystem;
using engine::FolderKeyValueStore;

namespace {

// Declare it before any store in a test: locals are destroyed in reverse order, so the folder goes
// only after the stores using it. Clearing the path in the constructor as well drops what an
// aborted run left, which would otherwise show up as stored values.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() /
               ("vx-folder-kv-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

}  // namespace

TEST(FolderKeyValueStore, ValuesReadBackAfterReopeningAndEveryChangeIsPersisted) {
    TempDir dir;
    int persisted = 0;
    {
        FolderKeyValueStore store(dir.path / "record", [&] { ++persisted; });
        EXPECT_FALSE(store.Get("bingoData"));
        store.Set("bingoData", "{\"gold\":1}");
        store.Set("bingoData", "{\"gold\":2}");
        // The explicit length 8 keeps the NUL and the three characters after it; built from the
        // literal alone, the string would end at "with".
        store.Set("bingoData.damaged.2024-05-10 12:00:00", std::string("with\0nul", 8));
        store.Set("empty", "");
        EXPECT_EQ(persisted, 4) << "each write is copied to the browser's storage";
        store.Remove("empty");
        store.Remove("never stored");
        EXPECT_EQ(persisted, 5) << "removing nothing copies nothing";
        store.Flush();
        // Flush calls the callback even with no change waiting: four writes, one real removal and
        // this call make 6.
        EXPECT_EQ(persisted, 6);
    }
    FolderKeyValueStore reopened(dir.path / "record", nullptr);
    EXPECT_EQ(reopened.Get("bingoData"), "{\"gold\":2}");
    EXPECT_EQ(reopened.Get("bingoData.damaged.2024-05-10 12:00:00"), std::string("with\0nul", 8));
    EXPECT_FALSE(reopened.Get("empty"));
    // Only the values' files: no temporary file is left behind.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir.path / "record")) {
        ++files;
        EXPECT_EQ(entry.path().extension() == ".new", false) << entry.path();
    }
    EXPECT_EQ(files, 2);
}

TEST(FolderKeyValueStore, KeysNeverNameFilesOutsideTheFolder) {
    struct Case {
        const char* key;
        const char* file;
    };
    // Separators and spaces become % and two hex digits. Dots stay, except that a key of only "."
    // or ".." gets a leading %, since those names mean folders; the empty key becomes a bare % so
    // that it still has a file name.
    const Case cases[] = {
        {"bingoData", "bingoData"}, {"../escape", "..%2Fescape"}, {"/etc/passwd", "%2Fetc%2Fpasswd"},
        {"..", "%.."},              {".", "%."},                   {"", "%"},
        {"a\\b", "a%5Cb"},          {"x y", "x%20y"},
    };
    for (const Case& c : cases) EXPECT_EQ(FolderKeyValueStore::FileNameOf(c.key), c.file) << c.key;

    TempDir dir;
    FolderKeyValueStore store(dir.path / "record", nullptr);
    store.Set("../escape", "v");
    EXPECT_FALSE(fs::exists(dir.path / "escape"));
    EXPECT_EQ(store.Get("../escape"), "v");
    EXPECT_FALSE(store.Get("%2E%2E%2Fescape")) << "an escaped spelling is another key";
}

TEST(FolderKeyValueStore, AFailedWriteKeepsTheLastGoodValueAndIsNotPersisted) {
    TempDir dir;
    int persisted = 0;
    FolderKeyValueStore store(dir.path / "record", [&] { ++persisted; });
    store.Set("bingoData", "good");
    // A folder where the temporary file would go: the write cannot happen (as with a full quota).
    fs::create_directories(dir.path / "record" / "bingoData.new");
    EXPECT_THROW(store.Set("bingoData", "newer"), engine::StoreError);
    // The old value survives because the new one goes to the .new file first, and the count stays
    // at 1 because the callback runs only after a successful write.
    EXPECT_EQ(store.Get("bingoData"), "good");
    EXPECT_EQ(persisted, 1);

    // A folder that cannot be made is an error at once, never a store that silently loses everything.
    std::ofstream(dir.path / "plainfile") << "x";
    EXPECT_THROW(FolderKeyValueStore(dir.path / "plainfile" / "record", nullptr), engine::StoreError);
}

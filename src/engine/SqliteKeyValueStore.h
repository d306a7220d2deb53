#pragma once

#include <filesystem>

#include "engine/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The save file: one SQLite table kv(key TEXT PRIMARY KEY, value TEXT NOT NULL), kept in write-ahead-log
// mode: a write is a quick append that survives the app being killed; Flush makes it survive a power cut too.
class SqliteKeyValueStore final : public KeyValueStore {
public:
    // Opens or creates the file (and its folder); throws StoreError when that is impossible.
    explicit SqliteKeyValueStore(const std::filesystem::path& file);
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;
    ~SqliteKeyValueStore() override;

    std::optional<std::string> Get(std::string_view key) const override;
    void Set(std::string_view key, std::string_view value) override;
    void Remove(std::string_view key) override;
    // The values in one transaction: a kill or a failed write leaves all of them as they were.
    void SetAll(std::span<const Entry> entries) override;
    void Flush() override;

    // The file a store opened without a --data-dir lives in: $XDG_DATA_HOME/<the app's folder>/player.db;
    // throws StoreError when the app has no folder name.
    static std::filesystem::path DefaultFile();

private:
    void Check(int rc, const char* what) const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
};

}  // namespace engine

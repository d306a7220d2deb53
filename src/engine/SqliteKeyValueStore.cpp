#include "engine/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <cstdlib>

#include "engine/AppIdentity.h"

namespace engine {
namespace fs = std::filesystem;

SqliteKeyValueStore::SqliteKeyValueStore(const fs::path& file) : file_(file) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) throw StoreError("cannot create the save folder " + file.parent_path().string() + ": " + ec.message());
    const int rc = sqlite3_open_v2(file.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("cannot open the save file " + file.string() + ": " + why);
    }
    try {
        sqlite3_busy_timeout(db_, 2000);
        // A write-ahead log without a sync per write: a save inside a frame costs tens of microseconds
        // instead of the tens of milliseconds a synced journal takes, and still survives the app being
        // killed. Checkpoints (each one a disk sync) run when Flush asks, at pause, focus loss and quit; only
        // a log grown to 64 MB (many hours of play without a pause) is checkpointed on its own.
        Check(sqlite3_exec(db_,
                           "PRAGMA journal_mode=WAL;"
                           "PRAGMA synchronous=NORMAL;"
                           "PRAGMA wal_autocheckpoint=16384;"
                           "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL);",
                           nullptr, nullptr, nullptr),
              "prepare the save table");
        Check(sqlite3_prepare_v2(db_, "SELECT value FROM kv WHERE key = ?1", -1, &get_, nullptr), "prepare read");
        Check(sqlite3_prepare_v2(db_,
                                 "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                                 "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                 -1, &set_, nullptr),
              "prepare write");
        Check(sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key = ?1", -1, &remove_, nullptr), "prepare delete");
    } catch (...) {
        sqlite3_finalize(get_);
        sqlite3_finalize(set_);
        sqlite3_finalize(remove_);
        sqlite3_close(db_);
        throw;
    }
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    sqlite3_finalize(get_);
    sqlite3_finalize(set_);
    sqlite3_finalize(remove_);
    sqlite3_close(db_);
}

void SqliteKeyValueStore::Check(int rc, const char* what) const {
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return;
    throw StoreError(std::string("save file ") + file_.string() + ": cannot " + what + ": " + sqlite3_errmsg(db_));
}

std::optional<std::string> SqliteKeyValueStore::Get(std::string_view key) const {
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(get_);
    std::optional<std::string> result;
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
        result.emplace(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(get_, 0)));
    } else {
        Check(rc, "read");
    }
    sqlite3_reset(get_);
    return result;
}

void SqliteKeyValueStore::Set(std::string_view key, std::string_view value) {
    sqlite3_reset(set_);
    sqlite3_bind_text(set_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(set_, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(set_);
    sqlite3_reset(set_);
    Check(rc, "write");
}

void SqliteKeyValueStore::SetAll(std::span<const Entry> entries) {
    if (entries.size() == 1) return Set(entries.front().key, entries.front().value);
    Check(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), "begin a write");
    try {
        for (const Entry& entry : entries) Set(entry.key, entry.value);
        Check(sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr), "commit a write");
    } catch (const StoreError&) {
        // Nothing of a failed write may stay: the next save starts from the values as they were.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void SqliteKeyValueStore::Remove(std::string_view key) {
    sqlite3_reset(remove_);
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(remove_);
    sqlite3_reset(remove_);
    Check(rc, "delete");
}

void SqliteKeyValueStore::Flush() {
    // Syncs the log, copies it into the file, syncs the file and empties the log. Another reader of the file
    // can keep the log from being emptied (busy); what was written stays safe in the log then.
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_BUSY) Check(rc, "flush");
}

fs::path SqliteKeyValueStore::DefaultFile() {
    const std::string& app = AppIdentity::Current().folderName;
    if (app.empty()) throw StoreError("the app has no folder of its own for a save; give a data folder");
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local/share";
    } else {
        base = ".";
    }
    return base / app / "player.db";
}

}  // namespace engine

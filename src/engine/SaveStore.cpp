/*
 * Opens the game's store as a SQLite-backed KeyValueStore owned by the caller; an empty path
 * selects the default file.
 */
#include "engine/SaveStore.h"

#include "engine/SqliteKeyValueStore.h"

namespace engine {

std::unique_ptr<KeyValueStore> SaveStore::Open(const std::filesystem::path& file) {
    return std::make_unique<SqliteKeyValueStore>(file.empty() ? DefaultFile() : file);
}

std::filesystem::path SaveStore::DefaultFile() { return SqliteKeyValueStore::DefaultFile(); }

}  // namespace engine

#pragma once

#include <filesystem>
#include <memory>

#include "engine/KeyValueStore.h"

namespace engine {

// The platform's persistent store for the player's save: an SQLite file on the desktop, a folder kept in the
// browser's IndexedDB on the web.
class SaveStore {
public:
    // Opens the store at `file` (empty: the platform's default place); throws StoreError when it cannot.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);
    // Where a store opened without a --data-dir lives.
    static std::filesystem::path DefaultFile();
};

}  // namespace engine

#include "engine/SaveStore.h"

#include "engine/MemoryKeyValueStore.h"
#include "engine/web/FolderKeyValueStore.h"
#include "engine/web/browser/BrowserStorage.h"

// The browser's save store: the record files in /save, copied to IndexedDB after every write. Where the
// browser gives no storage the record lives in memory for this visit only.

namespace engine {

std::unique_ptr<KeyValueStore> SaveStore::Open(const std::filesystem::path& file) {
    if (BrowserStorage::Current() != BrowserStorage::State::Ready) return std::make_unique<MemoryKeyValueStore>();
    return std::make_unique<FolderKeyValueStore>(
        file.parent_path() / "record", [] { BrowserStorage::RequestSync(); }, [] { BrowserStorage::WriteNow(); });
}

std::filesystem::path SaveStore::DefaultFile() { return std::filesystem::path(BrowserStorage::kFolder) / "player.db"; }

}  // namespace engine

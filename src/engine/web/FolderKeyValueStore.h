#pragma once

#include <filesystem>
#include <functional>

#include "engine/KeyValueStore.h"

namespace engine {

// A store of one file a key in a folder, each written whole to a temporary file and renamed over the old one,
// so a reader sees the old or the new value. In the browser the folder lives in IndexedDB: `persist` copies it
// there after every write, and `flush` (or `persist` when there is none) at Flush, when the page is going away
// and the copy must be started at once.
class FolderKeyValueStore final : public KeyValueStore {
public:
    // Opens (and creates) the folder; throws StoreError when it cannot.
    FolderKeyValueStore(std::filesystem::path folder, std::function<void()> persist,
                        std::function<void()> flush = {});

    std::optional<std::string> Get(std::string_view key) const override;
    // Throws StoreError when the value cannot be written; the previous value is then kept.
    void Set(std::string_view key, std::string_view value) override;
    void Remove(std::string_view key) override;
    void Flush() override;

    // The file name a key is kept under: letters, digits, '.', '-' and '_' as they are, every other byte as
    // %XX, so no key can name a path outside the folder.
    static std::string FileNameOf(std::string_view key);

private:
    std::filesystem::path folder_;
    std::function<void()> persist_;
    std::function<void()> flush_;
};

}  // namespace engine

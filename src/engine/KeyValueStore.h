#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// Raised when the store cannot be opened or written; the game never carries on with a silent fresh start.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A persistent table of text values by key.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    // The value under key, or nullopt when absent.
    virtual std::optional<std::string> Get(std::string_view key) const = 0;
    // Replaces the value under key as one atomic step: a reader sees the old or the new value whole.
    virtual void Set(std::string_view key, std::string_view value) = 0;
    virtual void Remove(std::string_view key) = 0;
    // One key and the value it takes in a SetAll.
    struct Entry {
        std::string_view key;
        std::string_view value;
    };
    // Replaces the values under several keys as one atomic step: a reader sees all old or all new values,
    // never a mixture. This default suits a store in memory, where a Set cannot be interrupted.
    virtual void SetAll(std::span<const Entry> entries) {
        for (const Entry& entry : entries) Set(entry.key, entry.value);
    }
    // Makes every value written so far survive a power cut, not only the app's end; may take a few
    // milliseconds, so the game calls it at moments the player is not playing (pause, focus loss, quit).
    virtual void Flush() {}
    bool Has(std::string_view key) const { return Get(key).has_value(); }
};

}  // namespace engine

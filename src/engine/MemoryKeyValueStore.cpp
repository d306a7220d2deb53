/*
 * Keeps values in an ordered map whose transparent comparison finds a string_view key without
 * building a string; Get returns a copy and removing an absent key does nothing.
 */
#include "engine/MemoryKeyValueStore.h"

namespace engine {

std::optional<std::string> MemoryKeyValueStore::Get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryKeyValueStore::Set(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

void MemoryKeyValueStore::Remove(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

}  // namespace engine

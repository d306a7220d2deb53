#pragma once

#include <map>

#include "engine/KeyValueStore.h"

namespace engine {

// A store that lives only in memory, for tests.
class MemoryKeyValueStore final : public KeyValueStore {
public:
    std::optional<std::string> Get(std::string_view key) const override;
    void Set(std::string_view key, std::string_view value) override;
    void Remove(std::string_view key) override;

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine

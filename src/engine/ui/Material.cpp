/*
 * Keeps named parameters in two independent maps, so a float and a vector may share a name, and
 * reading an absent name adds no entry.
 */
#include "engine/ui/Material.h"

namespace engine::ui {

void Material::SetFloat(std::string_view name, float value) {
    // The map's transparent comparison accepts a string_view, so a string is built only for a new
    // name.
    auto it = floats_.find(name);
    if (it == floats_.end())
        floats_.emplace(std::string(name), value);
    else
        it->second = value;
    ++version_;
}

float Material::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Material::HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }

void Material::SetVector(std::string_view name, Vec4 value) {
    auto it = vectors_.find(name);
    if (it == vectors_.end())
        vectors_.emplace(std::string(name), value);
    else
        it->second = value;
    // Rises even when the stored value was equal.
    ++version_;
}

Vec4 Material::GetVector(std::string_view name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? Vec4{} : it->second;
}

bool Material::HasVector(std::string_view name) const { return vectors_.find(name) != vectors_.end(); }

}  // namespace engine::ui

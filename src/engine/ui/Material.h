#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/Geometry.h"

namespace engine::ui {

// A drawing effect with named float and vector parameters ("_Width", "_Center", ...); the renderer reads
// them by name. Copied, not shared, when its view is cloned.
class Material {
public:
    Material() = default;
    explicit Material(std::string shader) : shader_(std::move(shader)) {}

    // The effect's name; the renderer picks its drawing by it ("HoleMask", ...).
    const std::string& Shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    void SetFloat(std::string_view name, float value);
    // The value of a float parameter, 0 when never set.
    float GetFloat(std::string_view name) const;
    bool HasFloat(std::string_view name) const;
    void SetVector(std::string_view name, Vec4 value);
    // The value of a vector parameter, zero when never set.
    Vec4 GetVector(std::string_view name) const;
    bool HasVector(std::string_view name) const;

    const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }
    const std::map<std::string, Vec4, std::less<>>& Vectors() const { return vectors_; }
    // Bumped on every change so a renderer can cache what it derives from the parameters.
    unsigned Version() const { return version_; }

private:
    std::string shader_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vec4, std::less<>> vectors_;
    unsigned version_ = 0;
};

}  // namespace engine::ui

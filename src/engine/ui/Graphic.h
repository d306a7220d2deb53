#pragma once

#include <optional>

#include "engine/ui/Component.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Material.h"

namespace engine::ui {

// Something drawn in a view's rectangle: an image or a text. A graphic with raycastTarget takes touches.
class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // Changes only the alpha of the colour.
    void SetAlpha(float alpha) { color_.a = alpha; }

    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    // The material, if the graphic has one.
    Material* GetMaterial() { return material_ ? &*material_ : nullptr; }
    const Material* GetMaterial() const { return material_ ? &*material_ : nullptr; }
    // The material, created empty on first use.
    Material& MaterialForEdit() {
        if (!material_) material_.emplace();
        return *material_;
    }
    void SetMaterial(Material material) { material_ = std::move(material); }
    void ClearMaterial() { material_.reset(); }

    // The colour's alpha times the fading groups above: what the renderer draws with.
    float DrawnAlpha() const;

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    std::optional<Material> material_;
};

}  // namespace engine::ui

#pragma once

#include <algorithm>

#include "engine/ui/Component.h"

namespace engine::ui {

// Fades a view and everything under it, and can make the subtree ignore touches or stop its buttons.
class FadingGroup : public CopyableComponent<FadingGroup> {
public:
    std::string_view TypeName() const override { return "FadingGroup"; }

    // Multiplies the alpha of everything drawn in the subtree, 0 … 1.
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }
    // Off: touches pass through the whole subtree as if it were not there.
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    // Off: the buttons and inputs of the subtree cannot be used (they still take touches).
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }

private:
    float alpha_ = 1;
    bool blocksRaycasts_ = true;
    bool interactable_ = true;
};

// Cuts the drawing and the touches of a view's descendants to the view's rectangle.
class RectMask : public CopyableComponent<RectMask> {
public:
    std::string_view TypeName() const override { return "RectMask"; }
};

}  // namespace engine::ui

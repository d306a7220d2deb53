/*
 * Multiplies a graphic's own alpha by its attached view's effective alpha.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/View.h"

namespace engine::ui {

float Graphic::DrawnAlpha() const { return color_.a * Owner().EffectiveAlpha(); }

}  // namespace engine::ui

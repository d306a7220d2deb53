#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine::ui {

// How an image fills its rectangle.
enum class ImageType { Simple, Sliced, Filled };
// The direction a filled image grows in as its fill amount rises.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Gives the natural size of a sprite, nullopt when unknown; the renderer installs one.
using SpriteSizeProvider = std::function<std::optional<Vec2>(std::string_view sheet, std::string_view sprite)>;

// A sprite drawn in the view's rectangle, tinted by a colour, optionally only partly filled.
//
// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0 bottom-left, 1 top-left,
// 2 top-right, 3 bottom-right (the corner the sector turns about); Radial180 0 bottom, 1 left, 2 top,
// 3 right (the edge the half-disc stands on); Radial360 0 bottom, 1 right, 2 top, 3 left (where the sweep
// starts). Radial fills sweep clockwise unless `clockwise` is off.
class Image : public CopyableComponent<Image, Graphic> {
public:
    std::string_view TypeName() const override { return "Image"; }

    // The sprite by its sheet (a sprite-atlas name) and its name in the sheet; empty names mean no sprite.
    const std::string& Sheet() const { return sheet_; }
    const std::string& Sprite() const { return sprite_; }
    bool HasSprite() const { return !sprite_.empty(); }
    // Copies the names into the image's own strings, so switching between sprites already shown needs no
    // allocation (a highlight moving every few frames).
    void SetSprite(std::string_view sheet, std::string_view sprite);
    void ClearSprite();

    ImageType Type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    // How much of a filled image shows, 0 … 1 (values outside are clamped).
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // Keep the sprite's aspect ratio inside the rectangle when drawing.
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

    // Sizes the view to the sprite's natural size (as the sprite-size provider reports it).
    void SetNativeSize();
    // The sprite's natural size: from the provider, else 100 x 100.
    Vec2 NaturalSize() const;

    // The hook that reports sprites' natural sizes; an empty function restores the 100 x 100 default.
    static void SetSpriteSizeProvider(SpriteSizeProvider provider);

    // The part of the unit square (0..1 on both axes, lower-left origin) that shows, as up to 7 points
    // written to `out` forming a triangle fan about the first point; returns the point count (0 when nothing
    // shows). Simple and sliced images, and a full fill, show the whole square.
    int FilledPolygon(Vec2 out[7]) const;

private:
    std::string sheet_;
    std::string sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
};

}  // namespace engine::ui

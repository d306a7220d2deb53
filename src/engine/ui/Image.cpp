/*
 * Stores an image's sprite names and fill settings and works out which part of the unit square a
 * partial fill shows. FilledPolygon answers linear fills with a rectangle and hands radial ones to
 * RadialFan, which joins the two edge points from ExitPoint with the corners swept between them.
 * Natural sizes come from one provider shared by all images.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/View.h"

namespace engine::ui {
namespace {

SpriteSizeProvider& Provider() {
    static SpriteSizeProvider provider;
    return provider;
}

constexpr float kPi = 3.14159265358979323846f;

// Where a ray from a point inside the unit square leaves it.
Vec2 ExitPoint(Vec2 from, float degrees) {
    const float rad = degrees * kPi / 180.0f;
    const Vec2 dir{std::cos(rad), std::sin(rad)};
    // Each test gives the distance to one side the ray heads for, and the nearest wins. Near-zero
    // components are skipped, as dividing by them would give a meaningless distance.
    float t = 2.0f;  // longer than the square's diagonal
    if (dir.x > 1e-6f) t = std::min(t, (1 - from.x) / dir.x);
    if (dir.x < -1e-6f) t = std::min(t, -from.x / dir.x);
    if (dir.y > 1e-6f) t = std::min(t, (1 - from.y) / dir.y);
    if (dir.y < -1e-6f) t = std::min(t, -from.y / dir.y);
    return {std::clamp(from.x + dir.x * t, 0.0f, 1.0f), std::clamp(from.y + dir.y * t, 0.0f, 1.0f)};
}

float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs a full turn added to become
    // 270.
    float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

// A radial fill as a fan: the centre, the start edge point, the corners swept over, the end edge point.
// `cwStart` is where a clockwise sweep begins; `range` the full sweep in degrees.
int RadialFan(Vec2 centre, float cwStart, float range, bool clockwise, float amount, Vec2 out[7]) {
    const float sweep = amount * range;
    // Walk in the clockwise sense in both cases by choosing the start accordingly.
    const float start = clockwise ? cwStart : cwStart - range + sweep;
    int n = 0;
    out[n++] = centre;
    out[n++] = ExitPoint(centre, start);
    const Vec2 corners[4] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
    float along[4];
    Vec2 found[4];
    int count = 0;
    for (const Vec2& c : corners) {
        const Vec2 d = c - centre;
        // A centre lying on a corner has no direction to it, and is already the first point.
        if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) continue;
        const float angle = std::atan2(d.y, d.x) * 180.0f / kPi;
        const float s = Wrap360(start - angle);
        // The margins drop corners that coincide with the start or end edge point. At most four
        // corners pass, so with the centre and two edge points the output never exceeds 7.
        if (s > 1e-4f && s < sweep - 1e-4f) {
            along[count] = s;
            found[count] = c;
            ++count;
        }
    }
    // The fan needs its corners in sweep order. Half of a clockwise 360 fill from the bottom finds
    // (0,1) at 135 degrees before (0,0) at 45, and this swaps them.
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && along[j] < along[j - 1]; --j) {
            std::swap(along[j], along[j - 1]);
            std::swap(found[j], found[j - 1]);
        }
    for (int i = 0; i < count; ++i) out[n++] = found[i];
    out[n++] = ExitPoint(centre, start - sweep);
    return n;
}

}  // namespace

void Image::SetSprite(std::string_view sheet, std::string_view sprite) {
    sheet_.assign(sheet);
    sprite_.assign(sprite);
}

void Image::ClearSprite() {
    sheet_.clear();
    sprite_.clear();
}

// NaN would pass through clamp unchanged, so it is turned into 0 first.
void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(std::isnan(amount) ? 0.0f : amount, 0.0f, 1.0f); }

void Image::SetSpriteSizeProvider(SpriteSizeProvider provider) { Provider() = std::move(provider); }

Vec2 Image::NaturalSize() const {
    if (HasSprite() && Provider())
        if (auto size = Provider()(sheet_, sprite_)) return *size;
    return {100, 100};
}

void Image::SetNativeSize() { Owner().SetSize(NaturalSize()); }

int Image::FilledPolygon(Vec2 out[7]) const {
    if (type_ != ImageType::Filled || fillAmount_ >= 1) {
        out[0] = {0, 0};
        out[1] = {0, 1};
        out[2] = {1, 1};
        out[3] = {1, 0};
        return 4;
    }
    const float f = fillAmount_;
    if (f <= 0) return 0;
    const int origin = fillOrigin_;
    switch (fillMethod_) {
        case FillMethod::Horizontal: {
            // An amount of 0.25 spans 0 to 0.25, or 0.75 to 1 with origin 1.
            const float x0 = origin == 1 ? 1 - f : 0, x1 = origin == 1 ? 1 : f;
            out[0] = {x0, 0};
            out[1] = {x0, 1};
            out[2] = {x1, 1};
            out[3] = {x1, 0};
            return 4;
        }
        case FillMethod::Vertical: {
            const float y0 = origin == 1 ? 1 - f : 0, y1 = origin == 1 ? 1 : f;
            out[0] = {0, y0};
            out[1] = {0, y1};
            out[2] = {1, y1};
            out[3] = {1, y0};
            return 4;
        }
        case FillMethod::Radial90: {
            static constexpr Vec2 kCentre[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr float kStart[4] = {90, 0, -90, 180};
            // The origin is stored unchecked, so it is clamped here before indexing the tables.
            const int o = std::clamp(origin, 0, 3);
            return RadialFan(kCentre[o], kStart[o], 90, fillClockwise_, f, out);
        }
        case FillMethod::Radial180: {
            static constexpr Vec2 kCentre[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr float kStart[4] = {180, 90, 0, -90};
            const int o = std::clamp(origin, 0, 3);
            return RadialFan(kCentre[o], kStart[o], 180, fillClockwise_, f, out);
        }
        case FillMethod::Radial360: {
            static constexpr float kStart[4] = {-90, 0, 90, 180};
            const int o = std::clamp(origin, 0, 3);
            return RadialFan({0.5f, 0.5f}, kStart[o], 360, fillClockwise_, f, out);
        }
    }
    return 0;
}

}  // namespace engine::ui

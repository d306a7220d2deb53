#include "engine/render/ViewRenderer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr float kEpsilon = 1e-4f;
// The material that cuts a rectangular hole out of a dark layer (the tutorial spotlight).
constexpr std::string_view kHoleMaskShader = "HoleMask";

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The pixel-space bounding box of a local rectangle under a map.
SDL_Rect PixelBounds(const ui::Affine2& m, const ui::Rect& r) {
    const ui::Vec2 pts[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}),
                             m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x + r.width, r.y})};
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (const auto& p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    const int ix0 = static_cast<int>(std::floor(x0)), iy0 = static_cast<int>(std::floor(y0));
    return SDL_Rect{ix0, iy0, static_cast<int>(std::ceil(x1)) - ix0, static_cast<int>(std::ceil(y1)) - iy0};
}

bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    return SDL_IntersectRect(&a, &b, &out) == SDL_TRUE;
}

// True when a map only scales and translates without mirroring (x right, y down in pixels).
bool AxisAligned(const ui::Affine2& m) {
    return std::fabs(m.b) < kEpsilon && std::fabs(m.c) < kEpsilon && m.a > 0 && m.d < 0;
}

ui::Rect FitAspect(const ui::Rect& r, float aspect) {
    if (!(aspect > 0) || r.width <= 0 || r.height <= 0) return r;
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        return {r.x + (r.width - w) / 2, r.y, w, r.height};
    }
    const float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

TextAlignX AlignX(ui::TextAnchor a) {
    switch (a) {
        case ui::TextAnchor::UpperCenter:
        case ui::TextAnchor::MiddleCenter:
        case ui::TextAnchor::LowerCenter: return TextAlignX::Center;
        case ui::TextAnchor::UpperRight:
        case ui::TextAnchor::MiddleRight:
        case ui::TextAnchor::LowerRight: return TextAlignX::Right;
        default: return TextAlignX::Left;
    }
}

TextAlignY AlignY(ui::TextAnchor a) {
    switch (a) {
        case ui::TextAnchor::MiddleLeft:
        case ui::TextAnchor::MiddleCenter:
        case ui::TextAnchor::MiddleRight: return TextAlignY::Middle;
        case ui::TextAnchor::LowerLeft:
        case ui::TextAnchor::LowerCenter:
        case ui::TextAnchor::LowerRight: return TextAlignY::Bottom;
        default: return TextAlignY::Top;
    }
}

}  // namespace

ViewRenderer::ViewRenderer(SDL_Renderer* renderer) : renderer_(renderer), sprites_(renderer), texts_(renderer) {
    int w = 0, h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) metrics_ = CanvasMetrics::ForPixels(w, h);
}

void ViewRenderer::InstallSpriteSizeProvider() {
    ui::Image::SetSpriteSizeProvider([](std::string_view sheet, std::string_view sprite) -> std::optional<ui::Vec2> {
        if (auto size = SpriteCache::NaturalSize(sheet, sprite)) return ui::Vec2{size->width, size->height};
        return std::nullopt;
    });
}

void ViewRenderer::Render(const ui::View& root, SDL_Color background) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    Draw(root);
}

void ViewRenderer::Draw(const ui::View& root) {
    stats_ = {};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Canvas units (y up, origin lower-left) to drawable pixels (y down, origin top-left).
    const float ppu = metrics_.pixelsPerUnit;
    const ui::Affine2 canvasToPixel{ppu, 0, 0, -ppu, 0, metrics_.canvasHeight * ppu};
    const SDL_Rect screen{0, 0, metrics_.pixelWidth, metrics_.pixelHeight};
    DrawView(root, canvasToPixel * root.LocalToWorldMatrix(), root.Size(), 1.0f, screen);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void ViewRenderer::DrawView(const ui::View& view, const ui::Affine2& m, ui::Vec2 size, float parentAlpha,
                            const SDL_Rect& clip) {
    if (!view.ActiveSelf()) return;
    const ui::Vec2 pivot = view.Pivot();
    const ui::Rect local{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};

    float alpha = parentAlpha;
    for (const auto& c : view.Components())
        if (c->Enabled())
            if (const auto* group = dynamic_cast<const ui::FadingGroup*>(c.get())) alpha *= group->Alpha();
    // A fully faded subtree draws nothing.
    if (alpha <= 0) return;

    for (const auto& c : view.Components()) {
        if (!c->Enabled()) continue;
        if (const auto* image = dynamic_cast<const ui::Image*>(c.get())) {
            const ui::Material* material = image->GetMaterial();
            if (material && material->Shader() == kHoleMaskShader)
                DrawHoleMask(*image, *material, m, local, alpha * image->GetColor().a, clip);
            else
                DrawImage(*image, m, local, alpha * image->GetColor().a, clip);
        } else if (const auto* text = dynamic_cast<const ui::Text*>(c.get())) {
            DrawText(*text, m, local, pivot, alpha * text->GetColor().a);
        }
    }

    if (view.ChildCount() == 0) return;
    SDL_Rect childClip = clip;
    const bool clips = view.ClipsChildren();
    if (clips) {
        if (!Intersect(clip, PixelBounds(m, local), childClip)) return;
        SDL_RenderSetClipRect(renderer_, &childClip);
    }
    for (const auto& child : view.Children())
        DrawView(*child, m * child->LocalMatrixIn(size, pivot), child->SizeIn(size), alpha, childClip);
    if (clips) SDL_RenderSetClipRect(renderer_, &clip);
}

void ViewRenderer::DrawImage(const ui::Image& image, const ui::Affine2& m, const ui::Rect& local, float alpha,
                             const SDL_Rect& clip) {
    if (alpha <= 0 || local.width <= 0 || local.height <= 0) return;
    SDL_Rect visible;
    if (!Intersect(clip, PixelBounds(m, local), visible)) {
        ++stats_.culled;
        return;
    }
    ui::Rect rect = local;
    if (image.PreserveAspect() && image.HasSprite()) {
        const ui::Vec2 natural = image.NaturalSize();
        if (natural.y > 0) rect = FitAspect(rect, natural.x / natural.y);
    }
    const bool aligned = AxisAligned(m);
    // Axis-aligned images snap to whole pixels and get a raster of exactly that size: an unscaled copy.
    SDL_FRect full{};
    int pixelW = 0, pixelH = 0;
    if (aligned) {
        const float left = std::round(m.a * rect.x + m.tx);
        const float top = std::round(m.d * (rect.y + rect.height) + m.ty);
        const float right = std::round(m.a * (rect.x + rect.width) + m.tx);
        const float bottom = std::round(m.d * rect.y + m.ty);
        full = SDL_FRect{left, top, right - left, bottom - top};
        pixelW = static_cast<int>(full.w);
        pixelH = static_cast<int>(full.h);
    } else {
        pixelW = static_cast<int>(std::ceil(std::hypot(m.a, m.b) * rect.width));
        pixelH = static_cast<int>(std::ceil(std::hypot(m.c, m.d) * rect.height));
    }
    if (pixelW <= 0 || pixelH <= 0) return;
    SDL_Texture* texture = nullptr;
    if (image.HasSprite()) {
        texture = sprites_.Get(image.Sheet(), image.Sprite(), pixelW, pixelH);
        // A sprite that cannot be loaded shows nothing rather than a white box.
        if (!texture) return;
    }
    ++stats_.images;
    const ui::Color color = image.GetColor();
    const SDL_Color tint{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(alpha)};

    ui::Vec2 poly[7];
    int count = 4;
    if (image.Type() == ui::ImageType::Filled) {
        count = image.FilledPolygon(poly);
        if (count == 0) return;
    } else {
        poly[0] = {0, 0};
        poly[1] = {0, 1};
        poly[2] = {1, 1};
        poly[3] = {1, 0};
    }

    // Axis-aligned rectangles (whole images, bar fills) are plain copies: the fast path of both renderers.
    if (aligned && count == 4) {
        float u0 = poly[0].x, u1 = poly[0].x, v0 = poly[0].y, v1 = poly[0].y;
        for (int i = 0; i < 4; ++i) {
            u0 = std::min(u0, poly[i].x);
            u1 = std::max(u1, poly[i].x);
            v0 = std::min(v0, poly[i].y);
            v1 = std::max(v1, poly[i].y);
        }
        bool isRect = true;
        for (int i = 0; i < 4; ++i)
            isRect = isRect && (poly[i].x == u0 || poly[i].x == u1) && (poly[i].y == v0 || poly[i].y == v1);
        if (isRect && u1 > u0 && v1 > v0) {
            // The visible part in whole pixels of the full rectangle (and of the raster, which has its size).
            const int px0 = static_cast<int>(std::lround(u0 * full.w)), px1 = static_cast<int>(std::lround(u1 * full.w));
            const int py0 = static_cast<int>(std::lround((1 - v1) * full.h));
            const int py1 = static_cast<int>(std::lround((1 - v0) * full.h));
            if (px1 <= px0 || py1 <= py0) return;
            const SDL_FRect dest{full.x + static_cast<float>(px0), full.y + static_cast<float>(py0),
                                 static_cast<float>(px1 - px0), static_cast<float>(py1 - py0)};
            if (!texture) {
                SDL_SetRenderDrawColor(renderer_, tint.r, tint.g, tint.b, tint.a);
                SDL_RenderFillRectF(renderer_, &dest);
                return;
            }
            SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
            SDL_SetTextureAlphaMod(texture, tint.a);
            if (px0 == 0 && py0 == 0 && px1 == pixelW && py1 == pixelH) {
                SDL_RenderCopyF(renderer_, texture, nullptr, &dest);
            } else {
                // The raster may be rounded up (an animated size): map the visible part onto it.
                int tw = 0, th = 0;
                SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
                const SDL_Rect src{px0 * tw / pixelW, py0 * th / pixelH, std::max(1, (px1 - px0) * tw / pixelW),
                                   std::max(1, (py1 - py0) * th / pixelH)};
                SDL_RenderCopyF(renderer_, texture, &src, &dest);
            }
            return;
        }
    }

    // Rotated, mirrored or radially filled: a triangle fan over the visible polygon.
    SDL_Vertex verts[7];
    for (int i = 0; i < count; ++i) {
        const ui::Vec2 p = m.Apply({rect.x + poly[i].x * rect.width, rect.y + poly[i].y * rect.height});
        verts[i].position = SDL_FPoint{p.x, p.y};
        verts[i].color = tint;
        verts[i].tex_coord = SDL_FPoint{poly[i].x, 1 - poly[i].y};
    }
    int indices[15];
    int n = 0;
    for (int i = 1; i + 1 < count; ++i) {
        indices[n++] = 0;
        indices[n++] = i;
        indices[n++] = i + 1;
    }
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(renderer_, texture, verts, count, indices, n);
}

void ViewRenderer::DrawHoleMask(const ui::Image& image, const ui::Material& material, const ui::Affine2& m,
                                const ui::Rect& local, float alpha, const SDL_Rect& clip) {
    if (alpha <= 0 || local.width <= 0 || local.height <= 0) return;
    SDL_Rect layer;
    if (!Intersect(clip, PixelBounds(m, local), layer)) {
        ++stats_.culled;
        return;
    }
    ++stats_.images;
    // The hole is given in canvas units (y up); pixels run y down from the top-left corner.
    const float ppu = metrics_.pixelsPerUnit;
    const ui::Vec4 centre = material.GetVector("_Center");
    const float halfW = std::max(0.0f, material.GetFloat("_Width"));
    const float halfH = std::max(0.0f, material.GetFloat("_Height"));
    const int hx0 = static_cast<int>(std::lround((centre.x - halfW) * ppu));
    const int hx1 = static_cast<int>(std::lround((centre.x + halfW) * ppu));
    const int hy0 = static_cast<int>(std::lround((metrics_.canvasHeight - (centre.y + halfH)) * ppu));
    const int hy1 = static_cast<int>(std::lround((metrics_.canvasHeight - (centre.y - halfH)) * ppu));
    const SDL_Rect hole{hx0, hy0, hx1 - hx0, hy1 - hy0};

    const ui::Color color = image.GetColor();
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(alpha));
    SDL_Rect cut;
    if (hole.w <= 0 || hole.h <= 0 || !Intersect(layer, hole, cut)) {
        SDL_RenderFillRect(renderer_, &layer);
        return;
    }
    // Four bands around the hole: above and below it across the whole layer, then left and right of it.
    const int right = layer.x + layer.w, bottom = layer.y + layer.h;
    const SDL_Rect bands[4] = {
        {layer.x, layer.y, layer.w, cut.y - layer.y},
        {layer.x, cut.y + cut.h, layer.w, bottom - (cut.y + cut.h)},
        {layer.x, cut.y, cut.x - layer.x, cut.h},
        {cut.x + cut.w, cut.y, right - (cut.x + cut.w), cut.h},
    };
    for (const SDL_Rect& band : bands)
        if (band.w > 0 && band.h > 0) SDL_RenderFillRect(renderer_, &band);
}

void ViewRenderer::DrawText(const ui::Text& text, const ui::Affine2& m, const ui::Rect& local, ui::Vec2 pivot,
                            float alpha) {
    if (alpha <= 0 || text.GetText().empty()) return;
    const float sx = std::hypot(m.a, m.b);
    const float sy = std::hypot(m.c, m.d);
    if (sx <= kEpsilon || sy <= kEpsilon) return;
    ++stats_.texts;
    TextStyle style;
    style.pixelSize = std::max(1, static_cast<int>(std::lround(text.FontSize() * sy)));
    style.sizeScale = sy;
    style.bold = text.Bold();
    style.richText = text.RichText();
    style.wrap = text.Wrap();
    style.lineSpacing = text.LineSpacing();
    style.alignX = AlignX(text.Alignment());
    style.alignY = AlignY(text.Alignment());
    const ui::Color c = text.GetColor();
    const SDL_Color color{ToByte(c.r), ToByte(c.g), ToByte(c.b), 255};
    // The box as it would lie unrotated about the pivot; the rotation is applied around the pivot.
    const ui::Vec2 pivotPx = m.Apply({0, 0});
    const float w = local.width * sx, h = local.height * sy;
    const SDL_FRect box{pivotPx.x - pivot.x * w, pivotPx.y - (1 - pivot.y) * h, w, h};
    double angle = 0;
    if (!AxisAligned(m)) angle = std::atan2(m.b, m.a) * 180.0 / 3.14159265358979323846;
    texts_.Draw(text.GetText(), style, box, color, alpha, angle, SDL_FPoint{pivot.x * w, (1 - pivot.y) * h});
}

}  // namespace engine

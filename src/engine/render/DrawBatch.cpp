/*
 * Gathers quads and fans into one vertex list and one index list, and submits both when the
 * drawing state changes. Each piece passes through Use, which submits the old batch if the texture
 * or blend mode differs, then appends indices offset by the vertices already held. SetClip submits
 * before changing the clip for the same reason. Begin has to precede a round of draws and Flush
 * has to end it, because the last batch is not drawn until something flushes it.
 */
#include "engine/render/DrawBatch.h"

#include <cmath>
#include <cstring>

namespace engine {

DrawBatch::DrawBatch(SDL_Renderer* renderer) : renderer_(renderer) {
    // Room for 1024 quads, at four vertices and six indices each, before either list has to grow.
    vertices_.reserve(4096);
    indices_.reserve(6144);
    // The two triangles of a quad split along the diagonal the renderer's own copies use, so that a batched
    // quad covers and samples every pixel exactly as SDL_RenderCopy does.
    SDL_RendererInfo info{};
    // The default order splits a quad from top left to bottom right; this one splits it from top
    // right to bottom left. Only the exact name "opengl" selects it.
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && std::strcmp(info.name, "opengl") == 0)
        quadOrder_ = {0, 1, 3, 1, 3, 2};
}

void DrawBatch::Begin() {
    vertices_.clear();
    indices_.clear();
    texture_ = nullptr;
    blend_ = SDL_BLENDMODE_INVALID;
    // pendingClip_ survives from the previous round; clearing this flag makes the next non-empty
    // Flush send it even if it equals setClip_.
    clipSet_ = false;
    calls_ = 0;
    pieces_ = 0;
}

void DrawBatch::SetClip(const SDL_Rect& clip) {
    if (clip.x == pendingClip_.x && clip.y == pendingClip_.y && clip.w == pendingClip_.w && clip.h == pendingClip_.h)
        return;
    // Has to run before the assignment, since Flush draws the gathered pieces with pendingClip_.
    Flush();
    pendingClip_ = clip;
}

void DrawBatch::Use(SDL_Texture* texture, SDL_BlendMode blend) {
    if (texture == texture_ && blend == blend_ && !vertices_.empty()) return;
    Flush();
    texture_ = texture;
    blend_ = blend;
    int w = 1, h = 1;
    // Without a texture the size stays 1 by 1, so Uv never divides by zero.
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    texW_ = static_cast<float>(w);
    texH_ = static_cast<float>(h);
}

SDL_FPoint DrawBatch::Uv(float x, float y) const { return SDL_FPoint{x / texW_, y / texH_}; }

void DrawBatch::AddQuad(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Rect& src, const SDL_FRect& dest,
                        SDL_Color color) {
    Use(texture, blend);
    ++pieces_;
    // Read after Use, which may have emptied the list.
    const int base = static_cast<int>(vertices_.size());
    const float x0 = dest.x, y0 = dest.y, x1 = dest.x + dest.w, y1 = dest.y + dest.h;
    const SDL_FPoint uv0 = Uv(static_cast<float>(src.x), static_cast<float>(src.y));
    // With a 256-pixel-wide texture, src.x 64 and src.w 32 give u from 0.25 to 0.375.
    const SDL_FPoint uv1 = Uv(static_cast<float>(src.x + src.w), static_cast<float>(src.y + src.h));
    vertices_.push_back(SDL_Vertex{{x0, y0}, color, {uv0.x, uv0.y}});
    vertices_.push_back(SDL_Vertex{{x1, y0}, color, {uv1.x, uv0.y}});
    vertices_.push_back(SDL_Vertex{{x1, y1}, color, {uv1.x, uv1.y}});
    vertices_.push_back(SDL_Vertex{{x0, y1}, color, {uv0.x, uv1.y}});
    for (int i : quadOrder_) indices_.push_back(base + i);
}

void DrawBatch::AddTurnedQuad(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Rect& src, const SDL_FRect& dest,
                              SDL_Color color, double angle, SDL_FPoint centre) {
    AddQuad(texture, blend, src, dest, color);
    // Turned as SDL_RenderCopyEx turns a copy: single-precision sine and cosine about the centre.
    const float radians = static_cast<float>((M_PI * angle) / 180.0);
    const float s = std::sin(radians), c = std::cos(radians);
    const float cx = centre.x + dest.x, cy = centre.y + dest.y;
    // AddQuad flushes only before it appends, so the last four vertices are this quad's corners.
    for (std::size_t i = vertices_.size() - 4; i < vertices_.size(); ++i) {
        SDL_FPoint& p = vertices_[i].position;
        const float dx = p.x - cx, dy = p.y - cy;
        p = SDL_FPoint{(c * dx - s * dy) + cx, (s * dx + c * dy) + cy};
    }
}

void DrawBatch::AddFan(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Rect& src, const SDL_Vertex* vertices,
                       int count) {
    // Returns before Use, so a degenerate fan neither breaks the batch nor counts as a piece.
    if (count < 3) return;
    Use(texture, blend);
    ++pieces_;
    const int base = static_cast<int>(vertices_.size());
    // A texture of the raster's own keeps its coordinates as they are.
    const bool whole = src.x == 0 && src.y == 0 && static_cast<float>(src.w) == texW_ && static_cast<float>(src.h) == texH_;
    for (int i = 0; i < count; ++i) {
        SDL_Vertex v = vertices[i];
        if (texture && !whole) {
            const SDL_FPoint uv = Uv(static_cast<float>(src.x) + v.tex_coord.x * static_cast<float>(src.w),
                                     static_cast<float>(src.y) + v.tex_coord.y * static_cast<float>(src.h));
            v.tex_coord = uv;
        }
        vertices_.push_back(v);
    }
    // Five vertices give triangles 0-1-2, 0-2-3 and 0-3-4, all sharing the first.
    for (int i = 1; i + 1 < count; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
    }
}

void DrawBatch::Flush() {
    if (vertices_.empty()) return;
    if (!clipSet_ || pendingClip_.x != setClip_.x || pendingClip_.y != setClip_.y || pendingClip_.w != setClip_.w ||
        pendingClip_.h != setClip_.h) {
        SDL_RenderSetClipRect(renderer_, &pendingClip_);
        setClip_ = pendingClip_;
        clipSet_ = true;
    }
    // SDL takes the blend mode from the texture, or from the renderer's draw state when there is
    // none.
    if (texture_) SDL_SetTextureBlendMode(texture_, blend_);
    else SDL_SetRenderDrawBlendMode(renderer_, blend_);
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++calls_;
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine

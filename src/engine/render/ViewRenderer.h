#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/CanvasMetrics.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/View.h"

namespace engine {

namespace ui {
class Image;
class Material;
class Text;
}  // namespace ui

// Draws a view tree (canvas units, y up, origin at the lower-left) onto an SDL renderer: images with their
// tint, fill and transform, texts, clipping by masking views, fading groups and active flags. The same code
// serves the window's GPU renderer and the software renderer of headless screenshots.
class ViewRenderer {
public:
    explicit ViewRenderer(SDL_Renderer* renderer);
    ViewRenderer(const ViewRenderer&) = delete;
    ViewRenderer& operator=(const ViewRenderer&) = delete;

    // The drawable's size and the canvas it shows.
    void SetMetrics(const CanvasMetrics& metrics) { metrics_ = metrics; }
    const CanvasMetrics& Metrics() const { return metrics_; }
    // Chooses the fonts for a language; false with a reason when none covers it.
    bool SetLanguage(std::string_view languageCode, std::string* error = nullptr) {
        return texts_.SetLanguage(languageCode, error);
    }

    // Clears the target to `background` and draws the tree under `root`.
    void Render(const ui::View& root, SDL_Color background = {0, 0, 0, 255});
    // Draws the tree under `root` over what is already there.
    void Draw(const ui::View& root);

    SpriteCache& Sprites() { return sprites_; }
    TextRenderer& Texts() { return texts_; }
    SDL_Renderer* Renderer() const { return renderer_; }

    // What the last Draw did, for tests and benchmarks.
    struct Stats {
        int images = 0;
        int texts = 0;
        int culled = 0;  // graphics skipped because they lay outside the visible area
    };
    const Stats& LastStats() const { return stats_; }

    // Makes Image::NaturalSize report the width and height the sprite SVGs declare.
    static void InstallSpriteSizeProvider();

private:
    // Draws a view whose local space maps to pixels by `m`, then its children.
    void DrawView(const ui::View& view, const ui::Affine2& m, ui::Vec2 size, float parentAlpha, const SDL_Rect& clip);
    void DrawImage(const ui::Image& image, const ui::Affine2& m, const ui::Rect& local, float alpha,
                   const SDL_Rect& clip);
    // The "HoleMask" material: the image's rectangle in its colour, except a clear rectangle centred at the
    // material's "_Center" (canvas units) with half-sizes "_Width" and "_Height".
    void DrawHoleMask(const ui::Image& image, const ui::Material& material, const ui::Affine2& m,
                      const ui::Rect& local, float alpha, const SDL_Rect& clip);
    void DrawText(const ui::Text& text, const ui::Affine2& m, const ui::Rect& local, ui::Vec2 pivot, float alpha);

    SDL_Renderer* renderer_;
    CanvasMetrics metrics_;
    SpriteCache sprites_;
    TextRenderer texts_;
    Stats stats_;
};

}  // namespace engine

#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

// Gathers the triangles of consecutive draws that share a texture, a blend mode and a clip and hands them to
// the renderer as one SDL_RenderGeometry call: a GPU (above all the browser's software GL) pays per call far
// more than per small quad. The colour of each vertex carries the tint and the opacity a copy would take from
// the texture's colour and alpha modulation, so a batched quad draws what SDL_RenderCopy draws.
//
// Order is kept: a draw with another texture, blend mode or clip first draws what was gathered.
class DrawBatch {
public:
    explicit DrawBatch(SDL_Renderer* renderer);

    // Starts a draw: the renderer's clip may have been changed by another user, so the first clip is set anew.
    void Begin();
    // The clip the next quads are drawn in.
    void SetClip(const SDL_Rect& clip);
    // An axis-aligned quad: `dest` on the target, `src` in the texture's pixels (none: a fill in `color`).
    void AddQuad(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Rect& src, const SDL_FRect& dest, SDL_Color color);
    // The same quad turned by `angle` degrees (clockwise on the target) about `centre` (relative to dest's
    // corner), as SDL_RenderCopyEx turns it.
    void AddTurnedQuad(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Rect& src, const SDL_FRect& dest,
                       SDL_Color color, double angle, SDL_FPoint centre);
    // A triangle fan of `count` vertices, texture coordinates within `src` of the texture (0..1 across it).
    void AddFan(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Rect& src, const SDL_Vertex* vertices, int count);
    // Draws what was gathered.
    void Flush();

    // SDL_RenderGeometry calls made since Begin (each one GPU draw call).
    int Calls() const { return calls_; }
    // Quads and fans drawn since Begin.
    int Pieces() const { return pieces_; }

private:
    // Draws what was gathered when the next piece needs another texture or blend mode.
    void Use(SDL_Texture* texture, SDL_BlendMode blend);
    // Texture coordinates of a point of `src` in the texture.
    SDL_FPoint Uv(float x, float y) const;

    SDL_Renderer* renderer_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* texture_ = nullptr;
    SDL_BlendMode blend_ = SDL_BLENDMODE_INVALID;
    float texW_ = 1, texH_ = 1;  // the size of `texture_`
    SDL_Rect pendingClip_{};     // the clip of what is gathered
    SDL_Rect setClip_{};         // the clip last given to the renderer
    bool clipSet_ = false;
    std::array<int, 6> quadOrder_{0, 1, 2, 0, 2, 3};  // a quad's corners (TL, TR, BR, BL) as two triangles
    int calls_ = 0;
    int pieces_ = 0;
};

}  // namespace engine

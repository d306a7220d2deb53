#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/SpriteAtlas.h"

namespace engine {

class RasterDiskCache;

// Natural size of a sprite, in the units its SVG declares.
struct SpriteSize {
    float width = 0;
    float height = 0;
};

// What a raster bakes in besides its size: a tint multiplied into its colours (0xRRGGBB, white for none)
// and a turn about its centre (degrees, clockwise on the target; 0 for none). A baked raster is drawn as a
// plain, unrotated copy, the fast path of the software renderer.
struct SpriteLook {
    Uint32 tint = 0xFFFFFF;
    float angle = 0;
    bool Plain() const { return tint == 0xFFFFFF && angle == 0; }
    bool operator==(const SpriteLook&) const = default;
};

// A raster of a sprite as the cache hands it out: its texture, its own pixel size (which may differ from the
// size it is drawn at; a turned raster holds the turned sprite's bounding box with a margin), what it bakes
// in, and whether every pixel of it is fully opaque.
struct SpriteRaster {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    SpriteLook look;
    bool opaque = false;
    SDL_Rect src{};  // its pixels within `texture` (a page of the atlas holds many rasters)
};

// Rasterises sprite SVGs (<resources>/<the app's sprite root><sheet>/<sprite>.svg) at the size they are
// drawn and keeps the textures, least recently used first out, within a byte budget.
//
// A sprite at rest is rasterised at exactly the size it is drawn, so drawing it is a plain unscaled copy (what
// the software renderer does fast). A sprite whose drawn size keeps changing (a scale animation, a slide that
// snaps to whole pixels) takes any raster of it that is larger, or smaller by at most two size steps (a step
// is an eighth of an octave), and is scaled when drawn; only when none is near does it get a new raster, a
// step larger than asked and rounded to the step grid, so that the next frames of the animation reuse it.
class SpriteCache : private SpriteAtlas::Client {
public:
    // Textures are made for `renderer`; `maxBytes` bounds the pixels kept (4 bytes a pixel).
    explicit SpriteCache(SDL_Renderer* renderer, std::size_t maxBytes = 96u << 20);
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;
    ~SpriteCache();

    // The raster for drawing a sprite at `pixelWidth` x `pixelHeight` pixels: exactly that size with `look`
    // baked in when `settled`, else a near plain one as described above (the drawing then tints and turns
    // it). An empty raster when the file is missing or unreadable (logged once per sprite). The texture stays
    // valid until the next call, or to the end of the draw when asked for between BeginDraw and EndDraw.
    SpriteRaster Raster(std::string_view sheet, std::string_view sprite, int pixelWidth, int pixelHeight,
                        bool settled = true, SpriteLook look = {});
    // The texture of the exact-size raster; nullptr when the sprite cannot be loaded.
    SDL_Texture* Get(std::string_view sheet, std::string_view sprite, int pixelWidth, int pixelHeight) {
        return Raster(sheet, sprite, pixelWidth, pixelHeight).texture;
    }

    // Between these, rasters handed out are not evicted, even when the budget is exceeded for a while: a draw
    // gathers its textures before it draws them. The budget is met by the least recently used rasters first,
    // which are those of panels no longer shown.
    void BeginDraw();
    void EndDraw();
    // Changes the byte budget; the least recently used rasters over it go at once.
    void SetMaxBytes(std::size_t maxBytes);
    std::size_t MaxBytes() const { return maxBytes_; }

    // The width and height an SVG declares (its width/height attributes, else its viewBox); nullopt when the
    // file is missing or declares neither. Cached for the run.
    static std::optional<SpriteSize> NaturalSize(std::string_view sheet, std::string_view sprite);
    // The same for SVG text already in memory.
    static std::optional<SpriteSize> ParseSvgSize(std::string_view svgText);

    // The smallest size of the step grid (whole pixels at 2^(k/8)) that is at least `pixels`.
    static int StepSize(int pixels);

    // The pixels of a plain raster handed out for a sprite (in ARGB8888), made again once and kept beside its
    // texture for as long as it is kept: a software target turns them itself. Only sprites drawn turning ask for
    // them (a few); their bytes count in the budget with the raster's. nullptr when the raster is not (or no
    // longer) kept, is not plain, or cannot be made again.
    const SDL_Surface* PixelsOf(std::string_view sheet, std::string_view sprite, const SpriteRaster& raster);

    // Drops every texture (the renderer is going away or was reset).
    void Clear();
    // Puts small rasters made from now on into `atlas` (none: each raster its own texture); drops every raster.
    void UseAtlas(SpriteAtlas* atlas);

    // Takes rasters from, and files new ones in, a cache on disk (none: every raster is made here).
    void UseDiskCache(std::unique_ptr<RasterDiskCache> disk);
    RasterDiskCache* Disk() { return disk_.get(); }

    std::size_t Bytes() const { return bytes_; }
    // Rasters kept.
    std::size_t Entries() const { return rasterCount_; }
    // Rasterisations done so far; a warm cache does none, nor does a raster read from the disk cache.
    std::uint64_t Rasterisations() const { return rasterisations_; }
    // Rasters read from the disk cache so far.
    std::uint64_t DiskReads() const { return diskReads_; }

private:
    struct Kept {
        SpriteRaster raster;
        int width = 0, height = 0;  // the size it was asked for (before a turn widened it)
        SpriteLook key;             // the look it was asked for (what it bakes in is in `raster`)
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
        SDL_Surface* pixels = nullptr;  // a copy of the raster's pixels, when asked for (PixelsOf)
        AtlasSlot slot;                 // its place in the atlas, when it is there
    };
    // Every raster of one sprite, and whether its file failed.
    struct Sprite {
        std::string sheet;
        std::string name;
        bool failed = false;
        std::vector<Kept> rasters;
    };

    static std::uint64_t Hash(std::string_view sheet, std::string_view sprite);
    Sprite& Find(std::string_view sheet, std::string_view sprite);
    // Adds a raster of exactly `w` x `h`; nullptr (and the sprite marked failed) when it cannot be made.
    Kept* Add(Sprite& sprite, int w, int h, SpriteLook look);
    // Rasterises at `w` x `h` and bakes `look` in; fills `out` (texture, size, opacity) or logs and fails.
    // A small raster goes into the atlas when there is one (`slot` says where).
    bool Rasterise(std::string_view sheet, std::string_view sprite, int w, int h, SpriteLook look, SpriteRaster& out,
                   AtlasSlot& slot);
    // The surface of such a raster (from the disk cache when it has it); `out` gets what it bakes in and its
    // opacity. nullptr (logged) when it cannot be made.
    SDL_Surface* MakeSurface(std::string_view sheet, std::string_view sprite, int w, int h, SpriteLook look,
                             SpriteRaster& out);
    void Release(Kept& kept);
    // Gives up the stale rasters on an atlas page the atlas needs room on.
    void EvictStale(int page) override;
    void DestroyRasters(Sprite& sprite);
    void EvictToFit();

    SDL_Renderer* renderer_;
    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
    std::size_t rasterCount_ = 0;
    std::uint64_t rasterisations_ = 0;
    std::uint64_t diskReads_ = 0;
    std::uint64_t useClock_ = 0;  // ticks on every hand-out; a raster's last tick orders evictions
    std::uint64_t drawStart_ = UINT64_MAX;  // the tick the open draw began at; none open: the maximum
    std::unordered_map<std::uint64_t, Sprite> sprites_;  // by the hash of sheet and name
    std::unique_ptr<RasterDiskCache> disk_;
    SpriteAtlas* atlas_ = nullptr;
};

}  // namespace engine

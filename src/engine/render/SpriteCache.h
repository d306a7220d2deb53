#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace engine {

// Natural size of a sprite, in the units its SVG declares.
struct SpriteSize {
    float width = 0;
    float height = 0;
};

// Rasterises sprite SVGs (resources/Out_Module/SpriteAtlas/<sheet>/<sprite>.svg) at the size they are
// drawn and keeps the textures, least recently used first out, within a byte budget.
class SpriteCache {
public:
    // Textures are made for `renderer`; `maxBytes` bounds the pixels kept (4 bytes a pixel).
    explicit SpriteCache(SDL_Renderer* renderer, std::size_t maxBytes = 96u << 20);
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;
    ~SpriteCache();

    // The sprite rasterised for drawing at `pixelWidth` x `pixelHeight` pixels; nullptr when the file is
    // missing or unreadable (logged once per sprite). The texture stays valid until the next Get.
    //
    // A sprite is rasterised at exactly the size asked, so that drawing it is a plain unscaled copy (what the
    // software renderer does fast). A sprite whose size keeps changing (a scale animation) is rasterised at
    // rounded-up sizes instead and scaled when drawn, so an animation costs a few rasters, not one a frame.
    SDL_Texture* Get(std::string_view sheet, std::string_view sprite, int pixelWidth, int pixelHeight);

    // The width and height an SVG declares (its width/height attributes, else its viewBox); nullopt when the
    // file is missing or declares neither. Cached for the run.
    static std::optional<SpriteSize> NaturalSize(std::string_view sheet, std::string_view sprite);
    // The same for SVG text already in memory.
    static std::optional<SpriteSize> ParseSvgSize(std::string_view svgText);

    // The size a sprite whose size keeps changing is rasterised at: rounded up so small size changes reuse
    // one raster.
    static int QuantisePixels(int pixels);

    // Drops every texture (the renderer is going away or was reset).
    void Clear();

    std::size_t Bytes() const { return bytes_; }
    std::size_t Entries() const { return lru_.size(); }
    // Rasterisations done so far; a warm cache does none.
    std::uint64_t Rasterisations() const { return rasterisations_; }

private:
    struct Entry {
        std::uint64_t hash;
        std::string sheet;
        std::string sprite;
        int width;
        int height;
        SDL_Texture* texture;
        std::size_t bytes;
    };

    static std::uint64_t Hash(std::string_view sheet, std::string_view sprite, int w, int h);
    SDL_Texture* Rasterise(std::string_view sheet, std::string_view sprite, int w, int h);
    SDL_Texture* Lookup(std::uint64_t hash, std::string_view sheet, std::string_view sprite, int w, int h);
    SDL_Texture* Insert(std::uint64_t hash, std::string_view sheet, std::string_view sprite, int w, int h);
    // Counts a new raster of a sprite; true when its size has changed often lately.
    bool Churning(std::uint64_t spriteHash, bool countNewRaster);

    // Recent rasters of one sprite: how many since the frame the count started.
    struct Churn {
        std::uint64_t sinceFrame = 0;
        int rasters = 0;
    };
    void EvictToFit();

    SDL_Renderer* renderer_;
    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
    std::uint64_t rasterisations_ = 0;
    std::list<Entry> lru_;  // front: most recently used
    std::unordered_map<std::uint64_t, std::list<Entry>::iterator> index_;
    std::unordered_map<std::uint64_t, Churn> churn_;
    std::unordered_set<std::uint64_t> failed_;  // hashes of sheet/sprite pairs that could not be loaded
};

}  // namespace engine

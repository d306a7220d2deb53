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

    // The sprite rasterised for drawing at about `pixelWidth` x `pixelHeight` pixels; nullptr when the
    // file is missing or unreadable (logged once per sprite). The texture stays valid until the next Get.
    SDL_Texture* Get(std::string_view sheet, std::string_view sprite, int pixelWidth, int pixelHeight);

    // The width and height an SVG declares (its width/height attributes, else its viewBox); nullopt when the
    // file is missing or declares neither. Cached for the run.
    static std::optional<SpriteSize> NaturalSize(std::string_view sheet, std::string_view sprite);
    // The same for SVG text already in memory.
    static std::optional<SpriteSize> ParseSvgSize(std::string_view svgText);

    // The pixel size sprites are rasterised at for a drawn size: rounded up so small animated size changes
    // reuse one raster.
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
    void EvictToFit();

    SDL_Renderer* renderer_;
    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
    std::uint64_t rasterisations_ = 0;
    std::list<Entry> lru_;  // front: most recently used
    std::unordered_map<std::uint64_t, std::list<Entry>::iterator> index_;
    std::unordered_set<std::uint64_t> failed_;  // hashes of sheet/sprite pairs that could not be loaded
};

}  // namespace engine

#include "engine/render/SpriteCache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {
namespace {

constexpr std::string_view kSheetRoot = "Out_Module/SpriteAtlas/";

std::optional<std::filesystem::path> SpriteFile(std::string_view sheet, std::string_view sprite) {
    if (sheet.empty() || sprite.empty()) return std::nullopt;
    std::string path;
    path.reserve(kSheetRoot.size() + sheet.size() + sprite.size() + 1);
    path.append(kSheetRoot).append(sheet).append("/").append(sprite);
    return Resources::Resolve(path, ".svg");
}

// The value of attribute `name` inside the <svg ...> start tag, if present.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    std::size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        // Only a whole attribute name counts: "width" must not match "stroke-width".
        const bool startOk = pos > 0 && (tag[pos - 1] == ' ' || tag[pos - 1] == '\n' || tag[pos - 1] == '\t' ||
                                          tag[pos - 1] == '\r');
        std::size_t i = pos + name.size();
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n' || tag[i] == '\r')) ++i;
        if (startOk && i < tag.size() && tag[i] == '=') {
            ++i;
            while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n' || tag[i] == '\r')) ++i;
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                const char quote = tag[i];
                const std::size_t end = tag.find(quote, i + 1);
                if (end == std::string_view::npos) return std::nullopt;
                return tag.substr(i + 1, end - i - 1);
            }
        }
        pos += name.size();
    }
    return std::nullopt;
}

// A length such as "64", "64px" or "12.5"; percentages and other units are not sizes we can use.
std::optional<float> Length(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    char* end = nullptr;
    const std::string copy(text);
    const float v = std::strtof(copy.c_str(), &end);
    if (end == copy.c_str()) return std::nullopt;
    std::string_view rest(end);
    while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    if (!rest.empty() && rest != "px") return std::nullopt;
    if (!(v > 0)) return std::nullopt;
    return v;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::size_t maxBytes) : renderer_(renderer), maxBytes_(maxBytes) {}

SpriteCache::~SpriteCache() { Clear(); }

void SpriteCache::Clear() {
    for (auto& e : lru_) SDL_DestroyTexture(e.texture);
    lru_.clear();
    index_.clear();
    bytes_ = 0;
}

int SpriteCache::QuantisePixels(int pixels) {
    if (pixels <= 8) return 8;
    if (pixels <= 256) return (pixels + 7) / 8 * 8;
    return (pixels + 31) / 32 * 32;
}

std::uint64_t SpriteCache::Hash(std::string_view sheet, std::string_view sprite, int w, int h) {
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](unsigned char c) {
        hash ^= c;
        hash *= 1099511628211ull;
    };
    for (char c : sheet) mix(static_cast<unsigned char>(c));
    mix('/');
    for (char c : sprite) mix(static_cast<unsigned char>(c));
    for (int v : {w, h})
        for (int k = 0; k < 4; ++k) mix(static_cast<unsigned char>((static_cast<unsigned>(v) >> (8 * k)) & 0xFF));
    return hash;
}

SDL_Texture* SpriteCache::Lookup(std::uint64_t hash, std::string_view sheet, std::string_view sprite, int w, int h) {
    const auto it = index_.find(hash);
    if (it == index_.end()) return nullptr;
    Entry& e = *it->second;
    if (e.width == w && e.height == h && e.sheet == sheet && e.sprite == sprite) {
        lru_.splice(lru_.begin(), lru_, it->second);
        return e.texture;
    }
    // A hash collision: the newcomer will take the slot.
    bytes_ -= e.bytes;
    SDL_DestroyTexture(e.texture);
    lru_.erase(it->second);
    index_.erase(it);
    return nullptr;
}

SDL_Texture* SpriteCache::Insert(std::uint64_t hash, std::string_view sheet, std::string_view sprite, int w, int h) {
    SDL_Texture* texture = Rasterise(sheet, sprite, w, h);
    if (!texture) return nullptr;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const std::size_t bytes = static_cast<std::size_t>(tw) * static_cast<std::size_t>(th) * 4u;
    lru_.push_front(Entry{hash, std::string(sheet), std::string(sprite), w, h, texture, bytes});
    index_[hash] = lru_.begin();
    bytes_ += bytes;
    EvictToFit();
    return texture;
}

bool SpriteCache::Churning(std::uint64_t spriteHash, bool countNewRaster) {
    // Rasters of one sprite at more than this many sizes within about a second mark it as animated.
    constexpr int kSizesBeforeRounding = 3;
    constexpr std::uint64_t kWindowFrames = 60;
    const std::uint64_t frame = FrameLoop::Main().Clock().FrameCount();
    Churn& c = churn_[spriteHash];
    if (frame - c.sinceFrame > kWindowFrames) {
        c.sinceFrame = frame;
        c.rasters = 0;
    }
    if (countNewRaster) ++c.rasters;
    return c.rasters > kSizesBeforeRounding;
}

SDL_Texture* SpriteCache::Get(std::string_view sheet, std::string_view sprite, int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return nullptr;
    const std::uint64_t exactHash = Hash(sheet, sprite, pixelWidth, pixelHeight);
    if (SDL_Texture* t = Lookup(exactHash, sheet, sprite, pixelWidth, pixelHeight)) return t;
    const std::uint64_t spriteHash = Hash(sheet, sprite, 0, 0);
    if (failed_.count(spriteHash)) return nullptr;

    SDL_Texture* texture = nullptr;
    if (Churning(spriteHash, false)) {
        const int w = QuantisePixels(pixelWidth), h = QuantisePixels(pixelHeight);
        const std::uint64_t hash = Hash(sheet, sprite, w, h);
        texture = Lookup(hash, sheet, sprite, w, h);
        if (!texture) texture = Insert(hash, sheet, sprite, w, h);
    } else {
        Churning(spriteHash, true);
        texture = Insert(exactHash, sheet, sprite, pixelWidth, pixelHeight);
    }
    if (!texture) failed_.insert(spriteHash);
    return texture;
}

void SpriteCache::EvictToFit() {
    // The entry just added stays even when it alone exceeds the budget: it is about to be drawn.
    while (bytes_ > maxBytes_ && lru_.size() > 1) {
        Entry& last = lru_.back();
        bytes_ -= last.bytes;
        SDL_DestroyTexture(last.texture);
        index_.erase(last.hash);
        lru_.pop_back();
    }
}

SDL_Texture* SpriteCache::Rasterise(std::string_view sheet, std::string_view sprite, int w, int h) {
    const auto file = SpriteFile(sheet, sprite);
    if (!file) {
        Log::Error("sprite {}/{}: no such sprite file", sheet, sprite);
        return nullptr;
    }
    std::ifstream in(*file, std::ios::binary);
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        Log::Error("sprite {}/{}: cannot read {}", sheet, sprite, file->string());
        return nullptr;
    }
    // Only SVG documents go to the rasteriser; anything else is refused here with a clear reason.
    if (svg.find("<svg") == std::string::npos) {
        Log::Error("sprite {}/{}: {} is not an SVG document", sheet, sprite, file->string());
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surface) {
        Log::Error("sprite {}/{}: cannot rasterise {}: {}", sheet, sprite, file->string(), IMG_GetError());
        return nullptr;
    }
    ++rasterisations_;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Error("sprite {}/{}: cannot make a texture: {}", sheet, sprite, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

std::optional<SpriteSize> SpriteCache::ParseSvgSize(std::string_view svg) {
    const std::size_t start = svg.find("<svg");
    if (start == std::string_view::npos) return std::nullopt;
    const std::size_t end = svg.find('>', start);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view tag = svg.substr(start + 4, end - start - 4);
    std::optional<float> w, h;
    if (auto a = Attribute(tag, "width")) w = Length(*a);
    if (auto a = Attribute(tag, "height")) h = Length(*a);
    if (w && h) return SpriteSize{*w, *h};
    if (auto vb = Attribute(tag, "viewBox")) {
        std::string box(*vb);
        std::replace(box.begin(), box.end(), ',', ' ');
        std::istringstream in(box);
        float x = 0, y = 0, vw = 0, vh = 0;
        if (in >> x >> y >> vw >> vh && vw > 0 && vh > 0) {
            // One declared side with a viewBox keeps the box's aspect.
            if (w) return SpriteSize{*w, *w * vh / vw};
            if (h) return SpriteSize{*h * vw / vh, *h};
            return SpriteSize{vw, vh};
        }
    }
    return std::nullopt;
}

std::optional<SpriteSize> SpriteCache::NaturalSize(std::string_view sheet, std::string_view sprite) {
    // Keyed by hash so a lookup on a warm cache allocates nothing.
    static std::unordered_map<std::uint64_t, std::optional<SpriteSize>> cache;
    const std::uint64_t hash = Hash(sheet, sprite, 0, 0);
    if (auto it = cache.find(hash); it != cache.end()) return it->second;
    std::optional<SpriteSize> size;
    if (const auto file = SpriteFile(sheet, sprite)) {
        std::ifstream in(*file, std::ios::binary);
        std::string head(4096, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        head.resize(static_cast<std::size_t>(in.gcount()));
        size = ParseSvgSize(head);
        if (!size && in.gcount() > 0) Log::Warn("sprite {}/{}: the SVG declares no size", sheet, sprite);
    }
    cache.emplace(hash, size);
    return size;
}

}  // namespace engine

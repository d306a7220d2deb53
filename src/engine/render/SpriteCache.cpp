#include "engine/render/SpriteCache.h"

#include <SDL2/SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/AppIdentity.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/RasterDiskCache.h"

namespace engine {
namespace {

std::optional<std::filesystem::path> SpriteFile(std::string_view sheet, std::string_view sprite) {
    if (sheet.empty() || sprite.empty()) return std::nullopt;
    const std::string& root = AppIdentity::Current().spriteRoot;
    std::string path;
    path.reserve(root.size() + sheet.size() + sprite.size() + 1);
    path.append(root).append(sheet).append("/").append(sprite);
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

SpriteCache::~SpriteCache() {
    UseAtlas(nullptr);
    if (disk_)
        Log::Info("sprite cache: {} rasterised, {} read from the raster cache on disk", rasterisations_, diskReads_);
}

void SpriteCache::UseDiskCache(std::unique_ptr<RasterDiskCache> disk) { disk_ = std::move(disk); }

void SpriteCache::UseAtlas(SpriteAtlas* atlas) {
    Clear();
    if (atlas_) atlas_->RemoveClient(this);
    atlas_ = atlas;
    if (atlas_) atlas_->AddClient(this);
}

void SpriteCache::EvictStale(int page) {
    for (auto& [hash, sprite] : sprites_)
        std::erase_if(sprite.rasters, [&](Kept& kept) {
            if (kept.slot.page != page || !atlas_->Stale(kept.slot)) return false;
            Release(kept);
            bytes_ -= kept.bytes;
            --rasterCount_;
            return true;
        });
}

void SpriteCache::Release(Kept& kept) {
    if (kept.slot.Placed()) atlas_->Free(kept.slot);
    else SDL_DestroyTexture(kept.raster.texture);
    if (kept.pixels) SDL_FreeSurface(kept.pixels);
    kept.pixels = nullptr;
}

void SpriteCache::DestroyRasters(Sprite& sprite) {
    for (auto& kept : sprite.rasters) {
        Release(kept);
        bytes_ -= kept.bytes;
        --rasterCount_;
    }
    sprite.rasters.clear();
}

void SpriteCache::Clear() {
    for (auto& [hash, sprite] : sprites_) DestroyRasters(sprite);
    sprites_.clear();
}

int SpriteCache::StepSize(int pixels) {
    if (pixels <= 1) return 1;
    // The step index of the size, rounded up; the small allowance keeps exact powers on their own step.
    const double step = std::ceil(8.0 * std::log2(static_cast<double>(pixels)) - 1e-9);
    const int size = static_cast<int>(std::ceil(std::exp2(step / 8.0) - 1e-6));
    return std::max(size, pixels);
}

std::uint64_t SpriteCache::Hash(std::string_view sheet, std::string_view sprite) {
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](unsigned char c) {
        hash ^= c;
        hash *= 1099511628211ull;
    };
    for (char c : sheet) mix(static_cast<unsigned char>(c));
    mix('/');
    for (char c : sprite) mix(static_cast<unsigned char>(c));
    return hash;
}

SpriteCache::Sprite& SpriteCache::Find(std::string_view sheet, std::string_view name) {
    auto [it, added] = sprites_.try_emplace(Hash(sheet, name));
    Sprite& sprite = it->second;
    if (added || sprite.sheet != sheet || sprite.name != name) {
        // New, or a hash collision: the newcomer takes the slot.
        DestroyRasters(sprite);
        sprite.sheet = sheet;
        sprite.name = name;
        sprite.failed = false;
        // A sprite is rarely drawn at more sizes than this; reserving keeps later frames from allocating.
        sprite.rasters.reserve(4);
    }
    return sprite;
}

void SpriteCache::BeginDraw() { drawStart_ = useClock_ + 1; }

void SpriteCache::EndDraw() { drawStart_ = UINT64_MAX; }

void SpriteCache::SetMaxBytes(std::size_t maxBytes) {
    maxBytes_ = maxBytes;
    EvictToFit();
}

SpriteRaster SpriteCache::Raster(std::string_view sheet, std::string_view name, int pixelWidth, int pixelHeight,
                                 bool settled, SpriteLook look) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return {};
    Sprite& sprite = Find(sheet, name);
    if (sprite.failed) return {};
    // While the size or look changes, the drawing tints and turns a plain raster itself.
    if (!settled) look = SpriteLook{};

    // A new raster for a changing size is made a step larger than asked, so that growing reuses it; and while
    // the size changes, upscaling by up to two steps (19%) blurs too little to see.
    constexpr double kStep = 1.0905077326652577;      // 2^(1/8)
    constexpr double kMaxUpscale = 1.189207115002721;  // 2^(2/8)
    Kept* best = nullptr;
    long long bestArea = 0;
    for (auto& kept : sprite.rasters) {
        if (kept.width == pixelWidth && kept.height == pixelHeight && kept.key == look) {
            best = &kept;
            break;
        }
        if (settled || !kept.raster.look.Plain()) continue;
        if (kept.width * kMaxUpscale < pixelWidth || kept.height * kMaxUpscale < pixelHeight) continue;
        const long long area = static_cast<long long>(kept.width) * kept.height;
        if (!best || area < bestArea) {
            best = &kept;
            bestArea = area;
        }
    }
    if (!best) {
        const int w = settled ? pixelWidth : StepSize(static_cast<int>(std::ceil(pixelWidth * kStep)));
        const int h = settled ? pixelHeight : StepSize(static_cast<int>(std::ceil(pixelHeight * kStep)));
        best = Add(sprite, w, h, look);
        if (!best) return {};
    }
    best->lastUse = ++useClock_;
    if (atlas_) atlas_->Touch(best->slot);
    return best->raster;
}

SpriteCache::Kept* SpriteCache::Add(Sprite& sprite, int w, int h, SpriteLook look) {
    SpriteRaster raster;
    AtlasSlot slot;
    if (!Rasterise(sprite.sheet, sprite.name, w, h, look, raster, slot)) {
        sprite.failed = true;
        return nullptr;
    }
    Kept kept;
    kept.raster = raster;
    kept.width = w;
    kept.height = h;
    kept.key = look;
    kept.slot = slot;
    kept.bytes = static_cast<std::size_t>(raster.width) * static_cast<std::size_t>(raster.height) * 4u;
    kept.lastUse = ++useClock_;
    sprite.rasters.push_back(kept);
    bytes_ += kept.bytes;
    ++rasterCount_;
    EvictToFit();
    // Eviction never takes the raster just made, but it may have moved within its sprite's list.
    for (auto& k : sprite.rasters)
        if (k.raster.texture == raster.texture && k.raster.src.x == raster.src.x && k.raster.src.y == raster.src.y)
            return &k;
    return nullptr;
}

void SpriteCache::EvictToFit() {
    while (bytes_ > maxBytes_) {
        // The least recently used raster that the open draw has not handed out; the newest is always in use.
        Sprite* owner = nullptr;
        std::size_t index = 0;
        std::uint64_t oldest = UINT64_MAX;
        for (auto& [hash, sprite] : sprites_)
            for (std::size_t i = 0; i < sprite.rasters.size(); ++i) {
                const std::uint64_t use = sprite.rasters[i].lastUse;
                if (use < oldest && use < drawStart_ && use != useClock_) {
                    oldest = use;
                    owner = &sprite;
                    index = i;
                }
            }
        if (!owner) return;
        Kept& victim = owner->rasters[index];
        Release(victim);
        bytes_ -= victim.bytes;
        --rasterCount_;
        owner->rasters.erase(owner->rasters.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

namespace {

// The rows of a 32-bit surface.
Uint32* Row(SDL_Surface* surface, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch);
}

// True when every pixel of a 32-bit surface is fully opaque; the corners, where rounded sprites are clear, go
// first.
bool FullyOpaque(SDL_Surface* surface) {
    const Uint32 amask = surface->format->Amask;
    if (amask == 0) return true;
    const int w = surface->w, h = surface->h;
    bool opaque = (Row(surface, 0)[0] & amask) == amask && (Row(surface, 0)[w - 1] & amask) == amask &&
                  (Row(surface, h - 1)[0] & amask) == amask && (Row(surface, h - 1)[w - 1] & amask) == amask;
    for (int y = 0; opaque && y < h; ++y) {
        const Uint32* p = Row(surface, y);
        Uint32 all = amask;
        for (int x = 0; x < w; ++x) all &= p[x];
        opaque = (all & amask) == amask;
    }
    return opaque;
}

// Multiplies the colour channels by a tint, rounding as the renderers' colour modulation does.
void Tint(SDL_Surface* surface, Uint32 tint) {
    const SDL_PixelFormat* f = surface->format;
    const Uint32 tr = (tint >> 16) & 0xFF, tg = (tint >> 8) & 0xFF, tb = tint & 0xFF;
    for (int y = 0; y < surface->h; ++y) {
        Uint32* p = Row(surface, y);
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 v = p[x];
            const Uint32 r = ((v & f->Rmask) >> f->Rshift) * tr / 255;
            const Uint32 g = ((v & f->Gmask) >> f->Gshift) * tg / 255;
            const Uint32 b = ((v & f->Bmask) >> f->Bshift) * tb / 255;
            p[x] = (v & f->Amask) | (r << f->Rshift) | (g << f->Gshift) | (b << f->Bshift);
        }
    }
}

// The size of the surface a `w` x `h` raster turned by `degrees` needs: its bounding box and a pixel of
// margin on each side for the smoothed edge.
void TurnedSize(int w, int h, float degrees, int& outW, int& outH) {
    const double rad = degrees * 3.14159265358979323846 / 180.0;
    const double c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
    outW = static_cast<int>(std::ceil(w * c + h * s - 1e-6)) + 2;
    outH = static_cast<int>(std::ceil(w * s + h * c - 1e-6)) + 2;
}

// `source` turned clockwise by `degrees` about its centre into the middle of a new surface of the same format,
// sampled bilinearly with premultiplied alpha so that edges do not darken; nullptr when SDL is out of memory.
SDL_Surface* Turned(SDL_Surface* source, float degrees) {
    int outW = 0, outH = 0;
    TurnedSize(source->w, source->h, degrees, outW, outH);
    const SDL_PixelFormat* f = source->format;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, f->format);
    if (!out) return nullptr;
    const double rad = degrees * 3.14159265358979323846 / 180.0;
    const double cs = std::cos(rad), sn = std::sin(rad);
    const int sw = source->w, sh = source->h;
    // Premultiplied channels of a source pixel, zero outside the source.
    const auto texel = [&](int x, int y, double px[4]) {
        if (x < 0 || y < 0 || x >= sw || y >= sh) {
            px[0] = px[1] = px[2] = px[3] = 0;
            return;
        }
        const Uint32 v = Row(source, y)[x];
        const double a = static_cast<double>((v & f->Amask) >> f->Ashift);
        px[3] = a;
        px[0] = static_cast<double>((v & f->Rmask) >> f->Rshift) * a;
        px[1] = static_cast<double>((v & f->Gmask) >> f->Gshift) * a;
        px[2] = static_cast<double>((v & f->Bmask) >> f->Bshift) * a;
    };
    for (int y = 0; y < outH; ++y) {
        Uint32* row = Row(out, y);
        for (int x = 0; x < outW; ++x) {
            // Back from the target pixel's centre to the source: turn the offset from the centre the other way.
            const double dx = x + 0.5 - outW / 2.0, dy = y + 0.5 - outH / 2.0;
            const double u = dx * cs + dy * sn + sw / 2.0 - 0.5;
            const double v = -dx * sn + dy * cs + sh / 2.0 - 0.5;
            const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
            const double fx = u - x0, fy = v - y0;
            double p00[4], p10[4], p01[4], p11[4], sum[4];
            texel(x0, y0, p00);
            texel(x0 + 1, y0, p10);
            texel(x0, y0 + 1, p01);
            texel(x0 + 1, y0 + 1, p11);
            for (int i = 0; i < 4; ++i)
                sum[i] = (p00[i] * (1 - fx) + p10[i] * fx) * (1 - fy) + (p01[i] * (1 - fx) + p11[i] * fx) * fy;
            const double a = sum[3];
            const auto channel = [a](double premultiplied) {
                return static_cast<Uint32>(std::clamp(std::lround(premultiplied / a), 0L, 255L));
            };
            const Uint32 alpha = static_cast<Uint32>(std::clamp(std::lround(a), 0L, 255L));
            row[x] = alpha == 0 ? 0
                                : (alpha << f->Ashift) | (channel(sum[0]) << f->Rshift) |
                                      (channel(sum[1]) << f->Gshift) | (channel(sum[2]) << f->Bshift);
        }
    }
    return out;
}

// The SVG document with its root sized to exactly `w` x `h` pixels, stretched to them if the aspect differs
// (the rasteriser itself keeps the aspect and rounds the size up); false when there is no <svg> start tag.
bool SizedSvg(std::string_view svg, int w, int h, std::string& out) {
    const std::size_t start = svg.find("<svg");
    if (start == std::string_view::npos) return false;
    const std::size_t close = svg.find('>', start);
    if (close == std::string_view::npos) return false;
    std::string_view attributes = svg.substr(start + 4, close - start - 4);
    const bool selfClosing = !attributes.empty() && attributes.back() == '/';
    if (selfClosing) attributes.remove_suffix(1);
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    out.clear();
    out.reserve(svg.size() + 96);
    out.append(svg.substr(0, start)).append("<svg");
    bool hasViewBox = false;
    std::size_t i = 0;
    while (i < attributes.size()) {
        while (i < attributes.size() && space(attributes[i])) ++i;
        const std::size_t nameStart = i;
        while (i < attributes.size() && !space(attributes[i]) && attributes[i] != '=') ++i;
        const std::string_view name = attributes.substr(nameStart, i - nameStart);
        while (i < attributes.size() && space(attributes[i])) ++i;
        std::string_view whole = name;
        if (i < attributes.size() && attributes[i] == '=') {
            ++i;
            while (i < attributes.size() && space(attributes[i])) ++i;
            if (i < attributes.size() && (attributes[i] == '"' || attributes[i] == '\'')) {
                const std::size_t end = attributes.find(attributes[i], i + 1);
                i = end == std::string_view::npos ? attributes.size() : end + 1;
            }
            whole = attributes.substr(nameStart, i - nameStart);
        }
        if (name.empty()) break;
        if (name == "width" || name == "height" || name == "preserveAspectRatio") continue;
        hasViewBox = hasViewBox || name == "viewBox";
        out.append(" ").append(whole);
    }
    if (!hasViewBox)
        if (const auto natural = SpriteCache::ParseSvgSize(svg))
            out.append(fmt::format(" viewBox=\"0 0 {} {}\"", natural->width, natural->height));
    out.append(fmt::format(" width=\"{}\" height=\"{}\" preserveAspectRatio=\"none\"", w, h));
    out.append(selfClosing ? "/>" : ">").append(svg.substr(close + 1));
    return true;
}

}  // namespace

SDL_Surface* SpriteCache::MakeSurface(std::string_view sheet, std::string_view sprite, int w, int h, SpriteLook look,
                                      SpriteRaster& out) {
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
    std::string sized;
    if (!SizedSvg(svg, w, h, sized)) {
        Log::Error("sprite {}/{}: {} is not an SVG document", sheet, sprite, file->string());
        return nullptr;
    }
    // A raster an earlier launch made of these very bytes, at this size and look, is read back instead.
    std::string diskKey;
    SDL_Surface* surface = nullptr;
    if (disk_) {
        diskKey = RasterDiskCache::Key(sheet, sprite, w, h, look.tint, look.angle,
                                       RasterDiskCache::HashBytes(svg.data(), svg.size()));
        bool opaque = false;
        if ((surface = disk_->Load(diskKey, opaque))) {
            ++diskReads_;
            out.look = look;
            out.opaque = opaque;
        }
    }
    if (!surface) {
        SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
        surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!surface) {
            Log::Error("sprite {}/{}: cannot rasterise {}: {}", sheet, sprite, file->string(), IMG_GetError());
            return nullptr;
        }
        ++rasterisations_;
        // The rasteriser hands out plain 32-bit surfaces; anything else is drawn as it comes.
        const bool bakeable = surface->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(surface);
        if (bakeable && look.tint != 0xFFFFFF) Tint(surface, look.tint);
        if (bakeable && look.angle != 0) {
            if (SDL_Surface* turned = Turned(surface, look.angle)) {
                SDL_FreeSurface(surface);
                surface = turned;
            }
        }
        out.look = bakeable ? look : SpriteLook{};
        out.opaque = bakeable && FullyOpaque(surface);
        if (disk_ && bakeable) disk_->Store(diskKey, *surface, out.opaque);
    }
    return surface;
}

bool SpriteCache::Rasterise(std::string_view sheet, std::string_view sprite, int w, int h, SpriteLook look,
                            SpriteRaster& out, AtlasSlot& slot) {
    SDL_Surface* surface = MakeSurface(sheet, sprite, w, h, look, out);
    if (!surface) return false;
    out.width = surface->w;
    out.height = surface->h;
    out.src = SDL_Rect{0, 0, surface->w, surface->h};
    if (atlas_ && atlas_->Place(surface, slot)) {
        SDL_FreeSurface(surface);
        out.texture = slot.texture;
        out.src = slot.rect;
        return true;
    }
    out.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!out.texture) {
        Log::Error("sprite {}/{}: cannot make a texture: {}", sheet, sprite, SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
    return true;
}

const SDL_Surface* SpriteCache::PixelsOf(std::string_view sheet, std::string_view name, const SpriteRaster& raster) {
    if (!raster.texture || !raster.look.Plain()) return nullptr;
    Sprite& sprite = Find(sheet, name);
    for (auto& kept : sprite.rasters) {
        if (kept.raster.texture != raster.texture || kept.raster.src.x != raster.src.x ||
            kept.raster.src.y != raster.src.y)
            continue;
        if (kept.pixels) return kept.pixels;
        // Made again at the raster's size (a read from the disk cache when it has it), once.
        SpriteRaster made;
        SDL_Surface* surface = MakeSurface(sprite.sheet, sprite.name, kept.width, kept.height, {}, made);
        if (!surface) return nullptr;
        kept.pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!kept.pixels) return nullptr;
        const std::size_t copy = static_cast<std::size_t>(kept.pixels->pitch) * static_cast<std::size_t>(kept.pixels->h);
        kept.bytes += copy;
        bytes_ += copy;
        SDL_Surface* pixels = kept.pixels;
        // In use now, so the newest: eviction leaves it (others of this sprite may move in its list).
        kept.lastUse = ++useClock_;
        EvictToFit();
        return pixels;
    }
    return nullptr;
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
    const std::uint64_t hash = Hash(sheet, sprite);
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

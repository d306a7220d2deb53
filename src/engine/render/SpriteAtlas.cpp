#include "engine/render/SpriteAtlas.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {
namespace {

// Shelf heights are rounded up to this, so rasters of nearly one height share shelves.
constexpr int kShelfStep = 8;

int ShelfHeight(int paddedHeight) { return (paddedHeight + kShelfStep - 1) / kShelfStep * kShelfStep; }

}  // namespace

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, std::size_t maxBytes) : renderer_(renderer), maxBytes_(maxBytes) {
    // The format a texture made from a sprite's surface would get: the renderer's first with alpha.
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0)
        for (Uint32 i = 0; i < info.num_texture_formats; ++i)
            if (!SDL_ISPIXELFORMAT_FOURCC(info.texture_formats[i]) && SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i])) {
                format_ = info.texture_formats[i];
                break;
            }
}

SpriteAtlas::~SpriteAtlas() {
    for (Page& page : pages_)
        if (page.texture) SDL_DestroyTexture(page.texture);
}

bool SpriteAtlas::Fits(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxArea;
}

std::size_t SpriteAtlas::Pages() const {
    return static_cast<std::size_t>(std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.texture; }));
}

void SpriteAtlas::SetMaxBytes(std::size_t maxBytes) {
    // Pages over a smaller budget stay until they empty; no new one is made past it.
    maxBytes_ = maxBytes;
}

bool SpriteAtlas::Open(Page& page) {
    page.texture = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
    if (!page.texture) {
        Log::Warn("sprite atlas: cannot make a page: {}", SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(page.texture, kScaleMode);
    page.shelves.clear();
    page.top = 0;
    page.live = 0;
    return true;
}

bool SpriteAtlas::Allocate(Page& page, int w, int h, int& shelfIndex, int& x) {
    const int height = ShelfHeight(h);
    // A shelf of this height first (a given-back span, then its free end), so tall shelves stay for tall rasters.
    for (std::size_t i = 0; i < page.shelves.size(); ++i) {
        Shelf& shelf = page.shelves[i];
        if (shelf.height != height) continue;
        for (std::size_t k = 0; k < shelf.freed.size(); ++k) {
            Span& span = shelf.freed[k];
            if (span.w < w) continue;
            x = span.x;
            span.x += w;
            span.w -= w;
            if (span.w == 0) shelf.freed.erase(shelf.freed.begin() + static_cast<std::ptrdiff_t>(k));
            shelfIndex = static_cast<int>(i);
            return true;
        }
        if (shelf.cursor + w <= kPageSize) {
            x = shelf.cursor;
            shelf.cursor += w;
            shelfIndex = static_cast<int>(i);
            return true;
        }
    }
    // An emptied shelf tall enough takes the new height (what is left below it stays unused until the page
    // empties).
    for (std::size_t i = 0; i < page.shelves.size(); ++i) {
        Shelf& shelf = page.shelves[i];
        if (shelf.live != 0 || shelf.height < height || w > kPageSize) continue;
        shelf.freed.clear();
        shelf.cursor = w;
        x = 0;
        shelfIndex = static_cast<int>(i);
        return true;
    }
    if (page.top + height > kPageSize) return false;
    page.shelves.push_back(Shelf{page.top, height, w, 0, {}});
    page.top += height;
    x = 0;
    shelfIndex = static_cast<int>(page.shelves.size() - 1);
    return true;
}

bool SpriteAtlas::Place(SDL_Surface* surface, AtlasSlot& out) {
    out = AtlasSlot{};
    if (!surface || !Fits(surface->w, surface->h)) return false;
    const int w = surface->w + 2 * kPadding, h = surface->h + 2 * kPadding;
    int pageIndex = -1, shelfIndex = -1, x = 0;
    if (!TryPlace(w, h, pageIndex, shelfIndex, x)) return false;
    Page& page = pages_[static_cast<std::size_t>(pageIndex)];
    Shelf& shelf = page.shelves[static_cast<std::size_t>(shelfIndex)];
    const SDL_Rect padded{x, shelf.y, w, h};
    Upload(page.texture, surface, padded);
    ++shelf.live;
    ++page.live;
    ++slots_;
    page.lastUse = draw_;
    out.texture = page.texture;
    out.rect = SDL_Rect{x + kPadding, shelf.y + kPadding, surface->w, surface->h};
    out.page = pageIndex;
    out.shelf = shelfIndex;
    out.x = x;
    out.w = w;
    if (freeIds_.empty()) {
        out.id = static_cast<int>(slotUse_.size());
        slotUse_.push_back(draw_);
    } else {
        out.id = freeIds_.back();
        freeIds_.pop_back();
        slotUse_[static_cast<std::size_t>(out.id)] = draw_;
    }
    return true;
}

void SpriteAtlas::BeginDraw() {
    int most = 0;
    for (std::size_t p = 0; p < pages_.size(); ++p) {
        if (pages_[p].touches > most) {
            most = pages_[p].touches;
            hot_ = static_cast<int>(p);
        }
        pages_[p].touches = 0;
    }
    ++draw_;
}

void SpriteAtlas::EvictStale(std::size_t page) {
    for (Client* client : clients_) client->EvictStale(static_cast<int>(page));
}

bool SpriteAtlas::TryPlace(int w, int h, int& pageIndex, int& shelfIndex, int& x) {
    const auto at = [&](std::size_t p) {
        if (!pages_[p].texture || !Allocate(pages_[p], w, h, shelfIndex, x)) return false;
        pageIndex = static_cast<int>(p);
        return true;
    };
    const bool hasHot = hot_ >= 0 && static_cast<std::size_t>(hot_) < pages_.size() && pages_[static_cast<std::size_t>(hot_)].texture;
    const std::size_t hot = hasHot ? static_cast<std::size_t>(hot_) : 0;
    if (hasHot) {
        if (at(hot)) return true;
        EvictStale(hot);
        if (at(hot)) return true;
    }
    for (std::size_t p = 0; p < pages_.size(); ++p)
        if ((!hasHot || p != hot) && at(p)) return true;
    // A new page, in a dropped one's place when there is one, while the budget allows.
    if (Pages() == 0 || Bytes() + kPageBytes <= maxBytes_) {
        auto spare = std::find_if(pages_.begin(), pages_.end(), [](const Page& p) { return !p.texture; });
        if (spare == pages_.end()) spare = pages_.insert(pages_.end(), Page{});
        if (Open(*spare) && at(static_cast<std::size_t>(spare - pages_.begin()))) return true;
    }
    // The other pages' stale rasters, the page drawn from longest ago first.
    std::vector<std::size_t> order;
    for (std::size_t p = 0; p < pages_.size(); ++p)
        if (pages_[p].texture && (!hasHot || p != hot)) order.push_back(p);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return pages_[a].lastUse < pages_[b].lastUse; });
    for (std::size_t p : order) {
        EvictStale(p);
        if (at(p)) return true;
    }
    return false;
}

void SpriteAtlas::Upload(SDL_Texture* texture, SDL_Surface* surface, const SDL_Rect& padded) {
    SDL_Surface* converted = surface->format->format == format_ ? surface : SDL_ConvertSurfaceFormat(surface, format_, 0);
    if (!converted) {
        Log::Warn("sprite atlas: cannot convert a raster: {}", SDL_GetError());
        return;
    }
    const bool locked = SDL_MUSTLOCK(converted) && SDL_LockSurface(converted) == 0;
    const int sw = converted->w, sh = converted->h, w = padded.w, h = padded.h;
    scratch_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // Every padded pixel repeats the nearest pixel of the raster: what clamping to its edge would read.
    for (int y = 0; y < h; ++y) {
        const int sy = std::clamp(y - kPadding, 0, sh - 1);
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(converted->pixels) +
                                                          static_cast<std::ptrdiff_t>(sy) * converted->pitch);
        Uint32* out = scratch_.data() + static_cast<std::ptrdiff_t>(y) * w;
        for (int x = 0; x < kPadding; ++x) out[x] = row[0];
        std::copy(row, row + sw, out + kPadding);
        for (int x = kPadding + sw; x < w; ++x) out[x] = row[sw - 1];
    }
    if (locked) SDL_UnlockSurface(converted);
    if (converted != surface) SDL_FreeSurface(converted);
    if (SDL_UpdateTexture(texture, &padded, scratch_.data(), w * 4) != 0)
        Log::Warn("sprite atlas: cannot fill a page: {}", SDL_GetError());
}

void SpriteAtlas::Free(AtlasSlot& slot) {
    if (!slot.Placed() || static_cast<std::size_t>(slot.page) >= pages_.size()) return;
    Page& page = pages_[static_cast<std::size_t>(slot.page)];
    Shelf& shelf = page.shelves[static_cast<std::size_t>(slot.shelf)];
    --shelf.live;
    --page.live;
    --slots_;
    if (slot.id >= 0) freeIds_.push_back(slot.id);
    if (shelf.live == 0) {
        shelf.cursor = 0;
        shelf.freed.clear();
        // The top shelves, once empty, give their rows back to the page.
        while (!page.shelves.empty() && page.shelves.back().live == 0) {
            page.top = page.shelves.back().y;
            page.shelves.pop_back();
        }
    } else if (slot.x + slot.w == shelf.cursor) {
        shelf.cursor = slot.x;
    } else {
        shelf.freed.push_back(Span{slot.x, slot.w});
    }
    // An empty page goes, the last one too: after the caches are cleared (a lost GPU device takes every
    // texture with it) no old page is written into again.
    if (page.live == 0) {
        SDL_DestroyTexture(page.texture);
        page = Page{};
    }
    slot = AtlasSlot{};
}

}  // namespace engine

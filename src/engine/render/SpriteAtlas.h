#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Where a raster lies in the atlas: its page's texture and its pixels there (without the padding).
struct AtlasSlot {
    SDL_Texture* texture = nullptr;
    SDL_Rect rect{};
    int page = -1;   // which page; -1: not in the atlas
    int shelf = -1;  // which shelf of the page
    int x = 0, w = 0;  // the padded span the slot takes on its shelf
    int id = -1;       // the atlas's record of when it was last drawn
    bool Placed() const { return page >= 0; }
};

// Small rasters (sprites and text runs) packed into a few large shared textures, so that a GPU draws runs of
// them in one call: a draw call costs the browser's software GL far more than the pixels of a small quad.
//
// A page is cut into shelves (rows of one height, rounded up to a few pixels); a raster takes the leftmost
// free span of a shelf of its height and is padded all round with copies of its edge pixels, so linear
// sampling at its edge reads what a texture of its own would clamp to, never a neighbour. A span given back
// is reused by a raster as wide or narrower; a shelf with nothing left on it is free for any height, and a
// page with nothing left on it is dropped.
//
// A screen's rasters are kept together, so that its draws do not alternate between pages: a new raster goes
// first to the page the last draw drew most from, and when that is full the rasters on it that were not drawn
// in this draw or the one before are given up by the caches that hold them (they are made again if they show
// again). Then any page with room, a new page while the byte budget allows, and the stale rasters of the
// other pages. When every page is in use the raster keeps a texture of its own.
class SpriteAtlas {
public:
    // A cache with rasters in the atlas: it gives up its stale rasters on a page the atlas needs room on.
    class Client {
    public:
        virtual ~Client() = default;
        // Frees (SpriteAtlas::Free) every slot this cache holds on `page` for which Stale() is true.
        virtual void EvictStale(int page) = 0;
    };

    // Pages are kPageSize pixels a side; a raster goes in when it is at most kMaxSide pixels a side and at most
    // kMaxArea pixels (a long text run fits, a big sprite does not).
    static constexpr int kPageSize = 2048;
    static constexpr int kMaxSide = 1024;
    static constexpr int kMaxArea = 512 * 512;
    // Edge pixels repeated around each raster.
    static constexpr int kPadding = 2;

    // Pages are textures of `renderer`; at most `maxBytes` of them (4 bytes a pixel, one page at least).
    SpriteAtlas(SDL_Renderer* renderer, std::size_t maxBytes);
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;
    ~SpriteAtlas();

    // Whether a raster of this size is one the atlas takes.
    static bool Fits(int width, int height);
    // Copies the surface's pixels into a free place; false (and `out` unplaced) when it does not fit or no
    // page has room.
    bool Place(SDL_Surface* surface, AtlasSlot& out);
    // Gives a placed slot's place back (an unplaced one is ignored).
    void Free(AtlasSlot& slot);
    // Notes that a slot's raster is drawn (or about to be) in the current draw: its page is kept.
    void Touch(const AtlasSlot& slot) {
        if (!slot.Placed()) return;
        Page& page = pages_[static_cast<std::size_t>(slot.page)];
        page.lastUse = draw_;
        ++page.touches;
        slotUse_[static_cast<std::size_t>(slot.id)] = draw_;
    }
    // Whether a slot was drawn neither in this draw nor in the one before.
    bool Stale(const AtlasSlot& slot) const {
        return slot.Placed() && slotUse_[static_cast<std::size_t>(slot.id)] + 1 < draw_;
    }
    // A new draw begins.
    void BeginDraw();
    // Caches asked to empty a page the atlas takes back.
    void AddClient(Client* client) { clients_.push_back(client); }
    void RemoveClient(Client* client) { std::erase(clients_, client); }
    // Changes how many bytes of pages may be made.
    void SetMaxBytes(std::size_t maxBytes);

    // Pages with a texture.
    std::size_t Pages() const;
    // Slots in use.
    std::size_t Slots() const { return slots_; }
    std::size_t Bytes() const { return Pages() * kPageBytes; }
    // The scale mode every page samples with.
    static constexpr SDL_ScaleMode kScaleMode = SDL_ScaleModeLinear;

private:
    static constexpr std::size_t kPageBytes = static_cast<std::size_t>(kPageSize) * kPageSize * 4u;
    // A run of free pixels on a shelf.
    struct Span {
        int x = 0, w = 0;
    };
    struct Shelf {
        int y = 0, height = 0;
        int cursor = 0;           // everything right of it is free
        int live = 0;             // slots on it
        std::vector<Span> freed;  // spans given back left of the cursor
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        std::vector<Shelf> shelves;
        int top = 0;  // rows below it hold no shelf
        int live = 0;
        std::uint64_t lastUse = 0;  // the last draw that drew from it
        int touches = 0;            // slots drawn from it in this draw
    };
    // Places on a page, or on a new one within the budget, in the order above.
    bool TryPlace(int w, int h, int& pageIndex, int& shelfIndex, int& x);
    // Has the clients give up the stale slots of a page.
    void EvictStale(std::size_t page);

    // A padded span of `w` x `h` on a page, or false.
    bool Allocate(Page& page, int w, int h, int& shelfIndex, int& x);
    // Makes a page's texture; false when the renderer refuses.
    bool Open(Page& page);
    void Upload(SDL_Texture* texture, SDL_Surface* surface, const SDL_Rect& padded);

    SDL_Renderer* renderer_;
    std::size_t maxBytes_;
    Uint32 format_ = SDL_PIXELFORMAT_ARGB8888;
    std::size_t slots_ = 0;
    std::uint64_t draw_ = 2;  // the current draw (the first two count as long ago)
    int hot_ = -1;            // the page the last draw drew most from
    std::vector<Client*> clients_;
    std::vector<std::uint64_t> slotUse_;  // by slot id: the last draw that drew it
    std::vector<int> freeIds_;
    std::vector<Page> pages_;
    std::vector<Uint32> scratch_;  // a padded raster on its way to its page
};

}  // namespace engine

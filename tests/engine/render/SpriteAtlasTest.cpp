#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

#include "engine/render/SpriteAtlas.h"

namespace {

using engine::AtlasSlot;
using engine::SpriteAtlas;

constexpr int kPage = SpriteAtlas::kPageSize;
constexpr int kPad = SpriteAtlas::kPadding;
constexpr std::size_t kPageBytes = static_cast<std::size_t>(kPage) * kPage * 4;

// A software renderer whose textures can be copied onto a page-sized surface and read back.
struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kPage, kPage, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ~Target() {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    // Copies a page as it is onto the surface.
    void Show(SDL_Texture* page) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
        SDL_RenderClear(sdl);
        SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(sdl, page, nullptr, nullptr);
        SDL_RenderFlush(sdl);
    }
    Uint32 At(int x, int y) const { return static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x]; }
};

// A raster whose every pixel tells where it is: (x, y) and a tag in the low byte.
SDL_Surface* Raster(int w, int h, Uint8 tag) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                0xFF000000u | (static_cast<Uint32>(x & 0xFF) << 16) | (static_cast<Uint32>(y & 0xFF) << 8) | tag;
    return s;
}

Uint32 Expected(int x, int y, Uint8 tag) {
    return 0xFF000000u | (static_cast<Uint32>(x & 0xFF) << 16) | (static_cast<Uint32>(y & 0xFF) << 8) | tag;
}

}  // namespace

TEST(SpriteAtlas, PacksRastersApartWithTheirEdgesRepeatedAround) {
    Target t;
    SpriteAtlas atlas(t.sdl, 4 * kPageBytes);
    // Sizes of one shelf height and of others, a long text-like run and a raster given back in between.
    const std::vector<SDL_Point> sizes = {{40, 40}, {37, 33}, {200, 24}, {1000, 60}, {3, 5}, {40, 40}, {512, 300}, {1, 1}};
    std::vector<AtlasSlot> slots(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        SDL_Surface* s = Raster(sizes[i].x, sizes[i].y, static_cast<Uint8>(i + 1));
        ASSERT_TRUE(atlas.Place(s, slots[i])) << i;
        SDL_FreeSurface(s);
        EXPECT_EQ(slots[i].rect.w, sizes[i].x);
        EXPECT_EQ(slots[i].rect.h, sizes[i].y);
    }
    EXPECT_EQ(atlas.Pages(), 1u);
    t.Show(slots[0].texture);
    // Every pixel of each raster and of its padding ring reads as placed: nothing overwrote another.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const SDL_Rect& r = slots[i].rect;
        const Uint8 tag = static_cast<Uint8>(i + 1);
        for (int y = -kPad; y < r.h + kPad; ++y)
            for (int x = -kPad; x < r.w + kPad; ++x) {
                const int sx = std::clamp(x, 0, r.w - 1), sy = std::clamp(y, 0, r.h - 1);
                ASSERT_EQ(t.At(r.x + x, r.y + y), Expected(sx, sy, tag)) << "raster " << i << " at " << x << "," << y;
            }
    }
}

TEST(SpriteAtlas, RefusesWhatDoesNotFitAndReusesWhatIsGivenBack) {
    Target t;
    for (const SDL_Point big : {SDL_Point{1025, 10}, SDL_Point{10, 1025}, SDL_Point{600, 600}}) {
        EXPECT_FALSE(SpriteAtlas::Fits(big.x, big.y)) << big.x << "x" << big.y;
        SpriteAtlas atlas(t.sdl, kPageBytes);
        SDL_Surface* s = Raster(big.x, big.y, 1);
        AtlasSlot slot;
        EXPECT_FALSE(atlas.Place(s, slot));
        EXPECT_FALSE(slot.Placed());
        SDL_FreeSurface(s);
    }

    // One page's budget: it fills, refuses the next, and takes it again once one is given back.
    SpriteAtlas atlas(t.sdl, kPageBytes);
    SDL_Surface* s = Raster(500, 500, 2);
    std::vector<AtlasSlot> slots;
    for (AtlasSlot slot; atlas.Place(s, slot);) slots.push_back(slot);
    ASSERT_EQ(slots.size(), 16u);  // 504 x 504 with padding: four a row, four rows
    EXPECT_EQ(atlas.Pages(), 1u);
    atlas.Free(slots[4]);
    EXPECT_FALSE(slots[4].Placed());
    AtlasSlot again;
    ASSERT_TRUE(atlas.Place(s, again));
    // A smaller raster goes into the room a larger one left.
    atlas.Free(slots[1]);
    SDL_Surface* small = Raster(100, 500, 3);
    AtlasSlot inside;
    EXPECT_TRUE(atlas.Place(small, inside));
    SDL_FreeSurface(small);
    SDL_FreeSurface(s);
}

TEST(SpriteAtlas, AnEmptiedPageIsDropped) {
    Target t;
    SpriteAtlas atlas(t.sdl, 3 * kPageBytes);
    SDL_Surface* s = Raster(1000, 250, 4);
    std::vector<AtlasSlot> slots;
    // Two a row, eight rows a page: the seventeenth opens a second page.
    for (int i = 0; i < 17; ++i) {
        slots.emplace_back();
        ASSERT_TRUE(atlas.Place(s, slots.back())) << i;
    }
    SDL_FreeSurface(s);
    EXPECT_EQ(atlas.Pages(), 2u);
    EXPECT_NE(slots.front().texture, slots.back().texture);
    atlas.Free(slots.back());
    EXPECT_EQ(atlas.Pages(), 1u);
    for (int i = 0; i < 16; ++i) atlas.Free(slots[static_cast<std::size_t>(i)]);
    EXPECT_EQ(atlas.Pages(), 0u);
    EXPECT_EQ(atlas.Slots(), 0u);
    // New pages take rasters of any height again.
    SDL_Surface* tall = Raster(300, 1000, 5);
    AtlasSlot slot;
    EXPECT_FALSE(atlas.Place(tall, slot));  // too large a raster, whatever the room
    SDL_FreeSurface(tall);
    SDL_Surface* square = Raster(512, 512, 6);
    std::vector<AtlasSlot> squares(16);
    for (auto& q : squares) EXPECT_TRUE(atlas.Place(square, q));
    EXPECT_EQ(atlas.Pages(), 2u);  // 516 x 516 padded: three a row and three rows a page
    SDL_FreeSurface(square);
}

TEST(SpriteAtlas, AFullAtlasMakesRoomFromRastersNotDrawnLatelyOnThePageDrawnMost) {
    Target t;
    // A cache stand-in: it holds its slots and gives up the stale ones on a page it is asked to.
    struct Holder : SpriteAtlas::Client {
        SpriteAtlas* atlas = nullptr;
        std::vector<AtlasSlot> slots;
        std::vector<int> asked;
        void EvictStale(int page) override {
            asked.push_back(page);
            for (auto& s : slots)
                if (s.page == page && atlas->Stale(s)) atlas->Free(s);
        }
    };
    SpriteAtlas atlas(t.sdl, 2 * kPageBytes);
    Holder holder;
    holder.atlas = &atlas;
    atlas.AddClient(&holder);
    SDL_Surface* s = Raster(1000, 250, 7);
    const auto place = [&](int n) {
        for (int i = 0; i < n; ++i) {
            holder.slots.emplace_back();
            ASSERT_TRUE(atlas.Place(s, holder.slots.back())) << i;
        }
    };
    place(32);  // two pages, sixteen each
    ASSERT_EQ(atlas.Pages(), 2u);
    const int second = holder.slots.back().page;
    AtlasSlot more;
    // Everything was made in this draw: nothing is stale, and the raster is refused.
    EXPECT_FALSE(atlas.Place(s, more));
    // Two draws later the screen draws three rasters of the second page and one of the first.
    atlas.BeginDraw();
    atlas.BeginDraw();
    for (std::size_t i : {20u, 21u, 22u, 0u}) atlas.Touch(holder.slots[i]);
    atlas.BeginDraw();
    for (std::size_t i : {20u, 21u, 22u, 0u}) atlas.Touch(holder.slots[i]);
    // The new raster joins the page drawn most, in the room of a raster not drawn lately.
    holder.asked.clear();
    ASSERT_TRUE(atlas.Place(s, more));
    EXPECT_EQ(more.page, second);
    ASSERT_FALSE(holder.asked.empty());
    EXPECT_EQ(holder.asked.front(), second);
    for (std::size_t i : {20u, 21u, 22u, 0u}) EXPECT_TRUE(holder.slots[i].Placed()) << i;
    EXPECT_EQ(atlas.Slots(), 16u + 3u + 1u);
    atlas.Free(more);
    SDL_FreeSurface(s);
    atlas.RemoveClient(&holder);
}

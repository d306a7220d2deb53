#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/SpriteCache.h"

namespace {

// A software renderer on a small surface: enough to make textures without a display.
struct SoftwareTarget {
    // The surface must be declared first because the renderer draws into it; the destructor
    // releases them in the opposite order.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~SoftwareTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

}  // namespace

TEST(SpriteCache, ReusesARasterForTheSameSpriteAndSize) {
    // Declared before the cache, so the cache and its textures go away while the renderer still
    // exists. The other tests keep this order too.
    SoftwareTarget target;
    engine::SpriteCache cache(target.renderer);
    SDL_Texture* first = cache.Get("Demo", "Ball", 100, 100);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.Get("Demo", "Ball", 100, 100), first);
    EXPECT_EQ(cache.Rasterisations(), 1u);
    // Rasterised at exactly the drawn size, so drawing it is an unscaled copy; even stretched to another
    // aspect, and at sizes the sprite's own scale does not land on in whole pixels.
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{100, 100}, Size{120, 120}, Size{180, 60}, Size{33, 91}}) {
        int w = 0, h = 0;
        SDL_QueryTexture(cache.Get("Demo", "Ball", size.w, size.h), nullptr, nullptr, &w, &h);
        EXPECT_EQ(w, size.w) << size.w << "x" << size.h;
        EXPECT_EQ(h, size.h) << size.w << "x" << size.h;
    }
    // Four, not five: the 100x100 size in the list was already cached by the first call.
    EXPECT_EQ(cache.Rasterisations(), 4u);
}

TEST(SpriteCache, AChangingSizeReusesNearRastersAndARestingSizeGetsItsOwn) {
    SoftwareTarget target;
    engine::SpriteCache cache(target.renderer);
    ASSERT_NE(cache.Get("Demo", "Ball", 100, 100), nullptr);
    // Any smaller size, and a larger one within two steps (2^(2/8) = 1.19), draws from the raster there is.
    for (int size : {100, 104, 118, 60, 12}) {
        // The final false says that the size is still changing, which permits a raster of another
        // size. Left out, as further down, it means the sprite is at rest.
        const auto r = cache.Raster("Demo", "Ball", size, size, false);
        EXPECT_EQ(r.width, 100) << size;
    }
    EXPECT_EQ(cache.Rasterisations(), 1u);
    // Beyond that a raster one step larger than asked, on the step grid, serves the next sizes as well.
    const auto grown = cache.Raster("Demo", "Ball", 120, 120, false);
    EXPECT_EQ(grown.width, 140);
    // A raster of 140 may be enlarged by up to 1.19, to about 166.5, so 166 is the last size it
    // serves.
    for (int size = 121; size < 167; ++size) EXPECT_EQ(cache.Raster("Demo", "Ball", size, size, false).width, 140);
    EXPECT_EQ(cache.Rasterisations(), 2u);
    // Only one dimension changing (a card turning over) still reuses the raster.
    EXPECT_EQ(cache.Raster("Demo", "Ball", 20, 140, false).width, 140);
    // At rest the size gets its own raster; other sprites are not affected.
    const auto settled = cache.Raster("Demo", "Ball", 120, 120);
    EXPECT_EQ(settled.width, 120);
    // No raster of this sprite exists yet, so one is made a step larger than needed: 300 rounds up
    // to 304 on the grid, and the next step is 332.
    EXPECT_EQ(cache.Raster("Demo", "Bar", 300, 20, false).width, 332) << "a first raster while animating";
    // The four are Ball at 100, 140 and 120, and Bar at 332.
    EXPECT_EQ(cache.Rasterisations(), 4u);

    struct Step {
        int pixels, step;
    };
    // Sizes round up to the next power of 2^(1/8), so there are eight steps to each doubling: 65
    // goes to 64 * 1.09 = 70, while 64 and 128 are on the grid and stay as they are.
    for (const Step s : {Step{1, 1}, Step{64, 64}, Step{65, 70}, Step{100, 108}, Step{128, 128}, Step{1000, 1024}})
        EXPECT_EQ(engine::SpriteCache::StepSize(s.pixels), s.step) << s.pixels;
}

TEST(SpriteCache, KnowsWhichRastersAreFullyOpaque) {
    SoftwareTarget target;
    engine::SpriteCache cache(target.renderer);
    EXPECT_TRUE(cache.Raster("Demo", "Background", 54, 96).opaque);
    EXPECT_FALSE(cache.Raster("Demo", "Ball", 50, 50).opaque);
    EXPECT_FALSE(cache.Raster("Demo", "Button", 120, 40).opaque);
}

TEST(SpriteCache, ADrawKeepsEveryRasterItHandedOutEvenOverBudget) {
    SoftwareTarget target;
    // Room for exactly one 100x100 raster at 4 bytes a pixel, so the second one requested below is
    // already over budget.
    const std::size_t budget = 100 * 100 * 4;
    engine::SpriteCache cache(target.renderer, budget);
    cache.BeginDraw();
    cache.Get("Demo", "Ball", 100, 100);
    cache.Get("Demo", "Bar", 100, 100);
    EXPECT_EQ(cache.Entries(), 2u) << "a texture the draw is about to use was destroyed";
    cache.EndDraw();
    // With the draw over, the budget counts again: after this request only one raster is left.
    cache.Get("Demo", "Button", 100, 100);
    EXPECT_LE(cache.Bytes(), budget);
    EXPECT_EQ(cache.Entries(), 1u);
    EXPECT_NE(cache.Get("Demo", "Ball", 100, 100), nullptr);
}

TEST(SpriteCache, EvictsTheLeastRecentlyUsedWithinItsBudget) {
    SoftwareTarget target;
    // Three square rasters of 96, 104 and 112 pixels; the budget holds the two largest but not all three.
    const std::size_t budget = (104 * 104 + 112 * 112) * 4;
    engine::SpriteCache cache(target.renderer, budget);
    cache.Get("Demo", "Ball", 96, 96);
    cache.Get("Demo", "Ball", 104, 104);
    cache.Get("Demo", "Ball", 96, 96);  // 96 is now more recent than 104
    cache.Get("Demo", "Ball", 112, 112);
    EXPECT_LE(cache.Bytes(), budget);
    EXPECT_EQ(cache.Entries(), 2u);
    const auto before = cache.Rasterisations();
    // 96 is checked before 104 because bringing 104 back exceeds the budget again and evicts
    // another raster.
    cache.Get("Demo", "Ball", 96, 96);
    EXPECT_EQ(cache.Rasterisations(), before) << "the recently used raster was evicted";
    cache.Get("Demo", "Ball", 104, 104);
    EXPECT_EQ(cache.Rasterisations(), before + 1) << "the least recently used raster was kept";
}

TEST(SpriteCache, MissingOrUnsafeSpritesFailOnceAndAreLogged) {
    SoftwareTarget target;
    engine::SpriteCache cache(target.renderer);
    engine::Log::StartCapture();
    EXPECT_EQ(cache.Get("Demo", "NoSuchSprite", 50, 50), nullptr);
    EXPECT_TRUE(engine::Log::CapturedContains("Demo/NoSuchSprite"));
    engine::Log::StopCapture();
    // A fresh capture, so that the message from the first attempt cannot be found by the next
    // check.
    engine::Log::StartCapture();
    // Asks for another size on purpose: the failure is remembered for the sprite, not for one size
    // of it.
    EXPECT_EQ(cache.Get("Demo", "NoSuchSprite", 60, 60), nullptr);
    EXPECT_FALSE(engine::Log::CapturedContains("NoSuchSprite")) << "a known failure is not retried every frame";
    EXPECT_EQ(cache.Get("..", "..", 50, 50), nullptr);
    EXPECT_EQ(cache.Get("Demo", "Ball", 0, 10), nullptr);
    engine::Log::StopCapture();
    EXPECT_EQ(engine::SpriteCache::NaturalSize("Demo", "NoSuchSprite"), std::nullopt);
}

TEST(SpriteCache, BrokenSvgIsAFailureNotACrash) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto root = std::filesystem::temp_directory_path() / ("vx_sprite_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Out_Module/SpriteAtlas/Bad");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the cache reads it.
    std::ofstream(root / "Out_Module/SpriteAtlas/Bad/Garbage.svg") << "this is not an svg";
    engine::Resources::SetRoot(root);
    {
        SoftwareTarget target;
        engine::SpriteCache cache(target.renderer);
        engine::Log::StartCapture();
        EXPECT_EQ(cache.Get("Bad", "Garbage", 32, 32), nullptr);
        EXPECT_TRUE(engine::Log::CapturedContains("not an SVG document"));
        engine::Log::StopCapture();
        EXPECT_EQ(engine::SpriteCache::NaturalSize("Bad", "Garbage"), std::nullopt);
    }
    // Later tests need the real sprites, so the root is restored before the temporary directory is
    // deleted. The checks above use EXPECT, which carries on after a failure and so still reaches
    // this line.
    engine::Resources::SetRoot(VX_SOURCE_RESOURCES);
    std::filesystem::remove_all(root);
}

TEST(SpriteCache, NaturalSizeComesFromTheSvgHeader) {
    struct Case {
        const char* svg;
        float w, h;
    };
    // Width and height win over the viewBox, which fills in whatever is absent: width 600 with a
    // 300 by 150 box gives a height of 600 * 150 / 300 = 300. In the last case stroke-width must
    // not be taken for width, or the result would be 3 instead of 8.
    for (const Case c : {Case{R"(<svg xmlns="x" width="64" height="32">)", 64, 32},
                         Case{R"(<?xml version="1.0"?><svg width='10px' height='20px' viewBox="0 0 1 1">)", 10, 20},
                         Case{R"(<svg viewBox="0 0 300 150">)", 300, 150},
                         Case{R"(<svg viewBox="0,0,300,150" width="600">)", 600, 300},
                         Case{R"(<svg stroke-width="3" viewBox="0 0 8 4">)", 8, 4}}) {
        const auto size = engine::SpriteCache::ParseSvgSize(c.svg);
        ASSERT_TRUE(size.has_value()) << c.svg;
        EXPECT_FLOAT_EQ(size->width, c.w) << c.svg;
        EXPECT_FLOAT_EQ(size->height, c.h) << c.svg;
    }
    // None of these yields a usable size: no dimensions at all, a percentage with nothing to
    // relate it to, a different root element, and an empty viewBox.
    for (const char* bad : {"<svg>", "<svg width=\"50%\" height=\"10\">", "<html>", "<svg viewBox=\"0 0 0 0\">"})
        EXPECT_EQ(engine::SpriteCache::ParseSvgSize(bad), std::nullopt) << bad;
    const auto ball = engine::SpriteCache::NaturalSize("Demo", "Bar");
    ASSERT_TRUE(ball.has_value());
    EXPECT_FLOAT_EQ(ball->width, 600);
    EXPECT_FLOAT_EQ(ball->height, 40);
}

TEST(SpriteCache, KeptPixelsOfATurningSpriteCountInTheBudget) {
    SoftwareTarget target;
    // Room for two 100-pixel rasters, or one with its kept pixels.
    const std::size_t raster = 100 * 100 * 4;
    engine::SpriteCache cache(target.renderer, 2 * raster);
    cache.Get("Demo", "Ball", 100, 100);
    const engine::SpriteRaster bar = cache.Raster("Demo", "Bar", 100, 100, true, {});
    ASSERT_NE(bar.texture, nullptr);
    EXPECT_EQ(cache.Bytes(), 2 * raster);
    const SDL_Surface* pixels = cache.PixelsOf("Demo", "Bar", bar);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->w, 100);
    // The copy is counted, and the older raster made way for it.
    EXPECT_EQ(cache.Entries(), 1u);
    EXPECT_EQ(cache.Bytes(), 2 * raster);
    EXPECT_EQ(cache.PixelsOf("Demo", "Bar", bar), pixels) << "the pixels are made once";
    // Letting the raster go lets its copy go with it.
    cache.Get("Demo", "Ball", 100, 100);
    cache.Get("Demo", "Button", 100, 100);
    EXPECT_LE(cache.Bytes(), 2 * raster);
}

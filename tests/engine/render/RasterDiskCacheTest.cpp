/*
 * Tests the folder of rasterised sprites that lets a later launch skip rasterising. A Launch
 * stands for one run of the app: it asks a SpriteCache for rasters, and its destructor writes what
 * still waits, so the blocks in a test are successive runs over the same folder. The counters for
 * rasterisations, disk reads, damaged files and pending writes tell where a raster came from.
 * Writing needs AllowWrites first; until then rasters wait in memory.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/RasterDiskCache.h"
#include "engine/render/SpriteCache.h"

namespace fs = std::filesystem;

namespace {

// The circle leaves the corners transparent, so this sprite is not opaque, unlike the full square
// that replaces it in one test.
constexpr const char* kDot =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"><circle cx="20" cy="20" r="18" fill="#3a7"/></svg>)";

// A resources folder of its own with one sprite, and a raster cache folder beside it.
class RasterDiskCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("vx-raster-disk-" + std::to_string(::getpid()));
        // Leftovers under the same process id would count as cached files. The raster folder is
        // not created here, which lets a test check that nothing made it.
        fs::remove_all(root_);
        fs::create_directories(root_ / "res/Out_Module/SpriteAtlas/T");
        WriteSprite(kDot);
        engine::Resources::SetRoot(root_ / "res");
    }
    void TearDown() override {
        engine::Resources::SetRoot(VX_SOURCE_RESOURCES);
        fs::remove_all(root_);
    }
    // Opening the stream truncates the old file, and the temporary closes it at the end of the
    // statement, so the next read sees the new sprite whole.
    void WriteSprite(const char* svg) { std::ofstream(root_ / "res/Out_Module/SpriteAtlas/T/Dot.svg") << svg; }
    fs::path Folder() const { return root_ / "rasters"; }
    // The iterator throws if the folder does not exist, and its order is unspecified, so callers
    // rely on the count or on there being a single file.
    std::vector<fs::path> Files() const {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(Folder())) files.push_back(e.path());
        return files;
    }
    fs::path root_;
};

// One launch: a software target and a sprite cache over the disk cache in `folder`.
struct Launch {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    // Members are initialised in declaration order, and the cache needs the renderer, which needs
    // the surface.
    std::unique_ptr<engine::SpriteCache> cache = std::make_unique<engine::SpriteCache>(renderer);
    engine::RasterDiskCache* disk = nullptr;

    Launch(const fs::path& folder, std::size_t maxBytes = 1u << 20, bool allowWrites = true) {
        auto owned = std::make_unique<engine::RasterDiskCache>(folder, maxBytes);
        // The sprite cache takes ownership below; this pointer stays valid for as long as that
        // cache lives.
        disk = owned.get();
        if (allowWrites) disk->AllowWrites();
        cache->UseDiskCache(std::move(owned));
    }
    ~Launch() {
        // This also has to come before the renderer goes, because the cached textures belong to
        // it.
        cache.reset();  // writes what waits, as at quit
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // The raster's pixels as copied onto a cleared target, and whether the cache called it opaque.
    std::vector<Uint32> Pixels(int w, int h, engine::SpriteLook look, bool* opaque = nullptr) {
        const engine::SpriteRaster r = cache->Raster("T", "Dot", w, h, true, look);
        // A missing raster gives an empty vector, which differs from any real result of 4096
        // pixels.
        if (!r.texture) return {};
        if (opaque) *opaque = r.opaque;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        // Without blending the copy carries the texture's own colour and alpha, so comparing two
        // results compares the rasters themselves. The texture belongs to the cache, so its blend
        // mode is put back afterwards.
        SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_NONE);
        const SDL_Rect to{0, 0, r.width, r.height};
        SDL_RenderCopy(renderer, r.texture, nullptr, &to);
        SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
        const auto* p = static_cast<const Uint32*>(surface->pixels);
        // A row of 64 four-byte pixels needs no padding, so the surface can be read as one block.
        // The raster must fit within 64 x 64 or it is clipped.
        return {p, p + 64 * 64};
    }
};

struct Ask {
    int w, h;
    engine::SpriteLook look;
};
// The requests differ in size or look, so each needs a file of its own; the first two share a size
// and differ only in look.
constexpr Ask kAsks[] = {{40, 40, {}}, {40, 40, {0x80FF80, 0}}, {30, 20, {0xFFFFFF, 30}}, {17, 33, {}}};

}  // namespace

TEST_F(RasterDiskCacheTest, ALaunchReadsBackWhatAnEarlierOneRasterisedAndAnEditedSpriteIsMadeAgain) {
    std::vector<std::vector<Uint32>> first;
    {
        // The files are complete only when this block ends and the destructor has run, so they are
        // counted after it.
        Launch launch(Folder());
        for (const Ask& a : kAsks) first.push_back(launch.Pixels(a.w, a.h, a.look));
        EXPECT_EQ(launch.cache->Rasterisations(), std::size(kAsks));
    }
    EXPECT_EQ(Files().size(), std::size(kAsks));
    {
        Launch launch(Folder());
        for (std::size_t i = 0; i < std::size(kAsks); ++i)
            EXPECT_EQ(launch.Pixels(kAsks[i].w, kAsks[i].h, kAsks[i].look), first[i]) << "raster " << i << " differs";
        // Equal pixels alone would not prove a disk read, since rasterising again gives the same
        // picture; the counters do.
        EXPECT_EQ(launch.cache->Rasterisations(), 0u);
        EXPECT_EQ(launch.cache->DiskReads(), std::size(kAsks));
    }
    // The resources changed: the sprite's new bytes are a new key.
    WriteSprite(R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"><rect width="40" height="40" fill="#a37"/></svg>)");
    {
        Launch launch(Folder());
        bool opaque = false;
        // The square covers the whole sprite, so a stale file would show both in the pixels and in
        // the opacity.
        EXPECT_NE(launch.Pixels(40, 40, {}, &opaque), first[0]);
        EXPECT_TRUE(opaque);
        EXPECT_EQ(launch.cache->Rasterisations(), 1u);
    }
    {
        Launch launch(Folder());
        bool opaque = false;
        launch.Pixels(40, 40, {}, &opaque);
        EXPECT_TRUE(opaque) << "the opacity read back is the one rasterised";
        EXPECT_EQ(launch.cache->Rasterisations(), 0u);
    }
}

TEST_F(RasterDiskCacheTest, NothingIsWrittenUntilWritesAreAllowed) {
    {
        Launch launch(Folder(), 1u << 20, false);
        launch.Pixels(40, 40, {});
        // One raster is still waiting after the call, although there was time to write it. The
        // destructor must hold it back as well.
        EXPECT_EQ(launch.disk->WriteDue(1.0), 1u);
    }
    EXPECT_FALSE(fs::exists(Folder())) << "a launch refused at start wrote into the folder";
}

TEST_F(RasterDiskCacheTest, ADamagedFileIsIgnoredRasterisedAgainAndRewritten) {
    struct Damage {
        const char* what;
        void (*apply)(const fs::path&);
    };
    // The damages cover content and length separately: the changed pixel byte and the overwritten
    // header keep the file's size, so a length check alone would miss them.
    const Damage damages[] = {
        {"a pixel byte changed",
         [](const fs::path& f) {
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(-100, std::ios::end);
             io.put('\x5a');
         }},
        {"truncated", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 1); }},
        {"a byte too many", [](const fs::path& f) { std::ofstream(f, std::ios::app | std::ios::binary) << 'x'; }},
        {"emptied", [](const fs::path& f) { std::ofstream(f, std::ios::trunc); }},
        {"the header overwritten",
         [](const fs::path& f) {
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.write("\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff", 12);
         }},
    };
    for (const Damage& d : damages) {
        // Starting from an empty folder leaves exactly one file, the one to be damaged.
        fs::remove_all(Folder());
        std::vector<Uint32> made;
        {
            Launch launch(Folder());
            made = launch.Pixels(40, 40, {});
        }
        ASSERT_EQ(Files().size(), 1u);
        d.apply(Files().front());
        engine::Log::StartCapture();
        {
            // The damaged file must cost one rasterisation and nothing more: the picture is right,
            // and the end of this launch replaces the file.
            Launch launch(Folder());
            EXPECT_EQ(launch.Pixels(40, 40, {}), made) << d.what;
            EXPECT_EQ(launch.cache->Rasterisations(), 1u) << d.what;
            EXPECT_EQ(launch.disk->Damaged(), 1u) << d.what;
        }
        EXPECT_TRUE(engine::Log::CapturedContains("is damaged")) << d.what;
        engine::Log::StopCapture();
        {
            Launch launch(Folder());
            EXPECT_EQ(launch.Pixels(40, 40, {}), made) << d.what;
            // Zero here means the picture came from the rewritten file.
            EXPECT_EQ(launch.cache->Rasterisations(), 0u) << d.what << ": the file was not written again";
        }
    }
}

// A start too busy to write after its frames keeps its rasters waiting; asked for again (its texture let go
// under the memory budget), the raster comes from what waits, not from the damaged file it is to replace.
TEST_F(RasterDiskCacheTest, ARasterWaitingToBeWrittenIsServedFromMemoryOverAStaleFile) {
    // The caller owns the surface and frees it; Store does not take it over.
    const auto make = [](Uint32 colour) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, colour);
        return s;
    };
    {
        engine::RasterDiskCache earlier(Folder(), 1u << 20);
        earlier.AllowWrites();
        SDL_Surface* old = make(0xFF112233);
        earlier.Store("k", *old, true);
        SDL_FreeSurface(old);
        earlier.Flush();
    }
    ASSERT_EQ(Files().size(), 1u);
    // Half a file cannot be loaded, so reading it would raise the damage count checked below.
    fs::resize_file(Files().front(), fs::file_size(Files().front()) / 2);

    engine::RasterDiskCache disk(Folder(), 1u << 20);  // writes not yet allowed: what is stored waits
    // Colour and opacity both differ from the earlier raster, so an answer taken from the old file
    // could not pass for this one.
    SDL_Surface* fresh = make(0x80445566);
    disk.Store("k", *fresh, false);
    // Starts as the wrong answer, so Load has to set it.
    bool opaque = true;
    SDL_Surface* back = disk.Load("k", opaque);
    ASSERT_NE(back, nullptr) << "the waiting raster was not served";
    EXPECT_FALSE(opaque);
    ASSERT_EQ(back->w, 3);
    ASSERT_EQ(back->h, 2);
    // Rows are compared one by one because the two surfaces may pad them differently; 12 bytes are
    // three pixels of four bytes.
    for (int y = 0; y < 2; ++y)
        EXPECT_EQ(std::memcmp(static_cast<const Uint8*>(back->pixels) + y * back->pitch,
                              static_cast<const Uint8*>(fresh->pixels) + y * fresh->pitch, 12),
                  0);
    EXPECT_EQ(disk.Damaged(), 0u) << "the stale file was read although a fresh raster waits";
    EXPECT_EQ(disk.Load("other", opaque), nullptr);
    // The surface from Load is a separate one that the caller frees.
    SDL_FreeSurface(back);
    SDL_FreeSurface(fresh);
}

TEST_F(RasterDiskCacheTest, TheFolderStaysWithinItsBudgetLeastRecentlyUsedOut) {
    // Room for about two 40 x 40 rasters.
    const std::size_t budget = 2 * 40 * 40 * 4 + 600;
    {
        Launch launch(Folder(), budget);
        for (int size : {40, 39, 38, 37}) {
            launch.Pixels(size, size, {});
            // Writing after every raster gives the files a clear order of age. The pixels take
            // 6400, 6084, 5776 and 5476 bytes against a budget of 13400: two files fit, a third
            // does not, so each new file from 38 on pushes out the oldest.
            launch.disk->WriteDue(1.0);
        }
        launch.Pixels(39, 39, {});  // read from memory; the newest two files are 38 and 37
    }
    std::uintmax_t bytes = 0;
    for (const auto& f : Files()) bytes += fs::file_size(f);
    EXPECT_LE(bytes, budget);
    EXPECT_EQ(Files().size(), 2u);
    Launch launch(Folder(), budget);
    // The two kept sizes are asked for first, because rasterising the 40 again adds a file that
    // could push one of them out.
    launch.Pixels(37, 37, {});
    launch.Pixels(38, 38, {});
    EXPECT_EQ(launch.cache->Rasterisations(), 0u) << "the most recent files were evicted";
    launch.Pixels(40, 40, {});
    EXPECT_EQ(launch.cache->Rasterisations(), 1u);
}

TEST_F(RasterDiskCacheTest, OnceWritesAreAllowedFewBytesWaitInMemory) {
    // A folder of 16 rasters of 40 x 40: one may wait; the next writes the one before at once.
    const std::size_t raster = 40 * 40 * 4 + 256;
    // The share that may wait is one raster of 6656 bytes, that is 6400 of pixels and 256 to
    // spare. A second waiting raster makes 12800, so the older one is written at once.
    Launch launch(Folder(), engine::RasterDiskCache::kPendingShare * raster);
    launch.Pixels(40, 40, {});
    EXPECT_EQ(launch.disk->PendingWrites(), 1u);
    // The same size in another look is a different raster, so it adds to what waits instead of
    // replacing it.
    launch.Pixels(40, 40, {0x80FF80, 0});
    launch.Pixels(40, 40, {0x8080FF, 0});
    EXPECT_EQ(launch.disk->PendingWrites(), 1u) << "more waits than the budget allows";
    // Three rasters were made and one waits, so two files exist although WriteDue was never
    // called.
    EXPECT_EQ(Files().size(), 2u) << "the older rasters were not written";
}

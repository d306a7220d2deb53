#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Sprite rasters kept on disk between launches, one file a raster, so that a launch does not rasterise again
// what an earlier one did. A raster is found by its key: the sprite, its pixel size, what it bakes in and a
// hash of its SVG's bytes (an edited sprite is a new key; the old file ages out). Each file carries a checksum
// of its key and pixels; a damaged or truncated file reads as absent and is written afresh.
//
// Reads happen when a raster is asked for (a file read is far cheaper than rasterising). Writes wait in memory
// until WriteDue, which the loops call after a frame, and only once AllowWrites was called (the host must first
// know the folder is its own). The folder is kept within a byte budget, least recently used files out.
class RasterDiskCache {
public:
    // Uses `folder` (made at the first write) within `maxBytes` of files; lists what an earlier launch left.
    RasterDiskCache(std::filesystem::path folder, std::size_t maxBytes);
    RasterDiskCache(const RasterDiskCache&) = delete;
    RasterDiskCache& operator=(const RasterDiskCache&) = delete;
    // Writes what still waits, when writes are allowed.
    ~RasterDiskCache();

    // The text a raster is filed under: sprite, size, baked tint and turn, and the hash of its source bytes.
    static std::string Key(std::string_view sheet, std::string_view sprite, int width, int height, Uint32 tint,
                           float angle, std::uint64_t sourceHash);
    // A fast 64-bit hash of bytes (sources and checksums).
    static std::uint64_t HashBytes(const void* data, std::size_t size, std::uint64_t seed = 0);

    // The raster filed under `key`, as a new 32-bit surface (the caller frees it) and whether every pixel is
    // opaque; nullptr when there is none or its file is damaged.
    SDL_Surface* Load(std::string_view key, bool& opaque);
    // Files a copy of a 32-bit surface under `key`, written at a later WriteDue; a surface of another depth,
    // or too much already waiting, is not filed.
    void Store(std::string_view key, const SDL_Surface& surface, bool opaque);
    // Lets writes happen from now on (the folder is the app's own); until then they only wait. Files over the
    // budget that an earlier launch left go now.
    void AllowWrites();
    // Drops every write still waiting (the start failed: nothing may be written).
    void DropPendingWrites();
    // Writes waiting files until about `budgetSeconds` have gone (at least one when any wait). Returns how many
    // still wait.
    std::size_t WriteDue(double budgetSeconds);
    // Writes every waiting file.
    void Flush() { WriteDue(1e9); }

    const std::filesystem::path& Folder() const { return folder_; }
    std::size_t Bytes() const { return bytes_; }
    std::size_t MaxBytes() const { return maxBytes_; }
    std::size_t PendingWrites() const { return pending_.size(); }
    // Rasters read from disk, and files found damaged, so far.
    std::uint64_t Hits() const { return hits_; }
    std::uint64_t Damaged() const { return damaged_; }

    // The bytes of writes that may wait in memory at once; beyond them the oldest are written at once (before
    // writes are allowed, a raster beyond them is left for a later launch).
    static constexpr std::size_t kMaxPendingBytes = 16u << 20;
    // Once writes are allowed, waiting writes keep to this share of the folder's bytes (two drawables' worth
    // for the window's and the driver's folders; at most kMaxPendingBytes): a small screen holds little in
    // memory, and writing the oldest at once costs less than the rasterising that made it.
    static constexpr std::size_t kPendingShare = 8;
    std::size_t PendingBudget() const;

private:
    struct File {
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;  // a tick; files listed at start are ordered by their modification time
    };
    struct Pending {
        std::string name;
        std::vector<std::uint8_t> bytes;  // the whole file
    };

    static std::string FileName(std::string_view key);
    // The raster of `key` among the writes still waiting, as Load gives it; nullptr when none waits.
    SDL_Surface* LoadPending(std::string_view key, const std::string& name, bool& opaque);
    bool Write(const Pending& pending);
    void EvictToFit();

    std::filesystem::path folder_;
    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
    std::size_t pendingBytes_ = 0;
    std::uint64_t tick_ = 0;
    std::uint64_t hits_ = 0;
    std::uint64_t damaged_ = 0;
    bool writesAllowed_ = false;
    std::unordered_map<std::string, File> files_;  // by file name
    std::deque<Pending> pending_;
    std::vector<std::string> touched_;  // files read this launch, their times moved at the next write
};

}  // namespace engine

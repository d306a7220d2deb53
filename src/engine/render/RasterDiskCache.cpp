#include "engine/render/RasterDiskCache.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

#include <SDL2/SDL_image.h>

#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// A file: magic, key length, width, height, pixel format, flags, checksum, then the key and the pixel rows.
constexpr char kMagic[4] = {'V', 'X', 'R', '1'};
constexpr std::size_t kHeaderBytes = 4 + 4 + 4 + 4 + 4 + 4 + 8;
constexpr std::uint32_t kOpaqueFlag = 1;
constexpr int kMaxSide = 16384;
constexpr std::string_view kExtension = ".vxr";

std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 29;
    return x;
}

void Put32(std::uint8_t* at, std::uint32_t v) { std::memcpy(at, &v, 4); }
std::uint32_t Get32(const std::uint8_t* at) {
    std::uint32_t v;
    std::memcpy(&v, at, 4);
    return v;
}

// The checksum of a file's fields, key and pixels, as written and as read back.
std::uint64_t Checksum(int w, int h, std::uint32_t format, std::uint32_t flags, std::string_view key,
                       const std::uint8_t* pixels, std::size_t pixelBytes) {
    const std::uint64_t fields = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(w)) << 32) ^
                                 static_cast<std::uint32_t>(h) ^ (static_cast<std::uint64_t>(format) << 7) ^ flags;
    const std::uint64_t seed = RasterDiskCache::HashBytes(key.data(), key.size(), fields);
    return RasterDiskCache::HashBytes(pixels, pixelBytes, seed);
}

}  // namespace

std::uint64_t RasterDiskCache::HashBytes(const void* data, std::size_t size, std::uint64_t seed) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ull;
    // Four independent lanes keep the multiplier busy; each step is one-to-one in its word, so any change of
    // the bytes changes the lane it falls in.
    std::uint64_t lane[4] = {seed ^ kOdd, seed + 1, seed ^ (size * kOdd), seed - 1};
    std::size_t i = 0;
    for (; i + 32 <= size; i += 32)
        for (int k = 0; k < 4; ++k) {
            std::uint64_t w;
            std::memcpy(&w, p + i + 8 * k, 8);
            lane[k] = std::rotl((lane[k] ^ w) * kOdd, 31);
        }
    for (; i + 8 <= size; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        lane[0] = std::rotl((lane[0] ^ w) * kOdd, 31);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, p + i, size - i);
    return Mix(Mix(lane[0]) ^ std::rotl(Mix(lane[1]), 17) ^ std::rotl(Mix(lane[2]), 34) ^ std::rotl(Mix(lane[3]), 51) ^
               Mix(tail ^ size));
}

std::string RasterDiskCache::Key(std::string_view sheet, std::string_view sprite, int width, int height, Uint32 tint,
                                 float angle, std::uint64_t sourceHash) {
    // The rasteriser's version is part of it: another rasteriser may draw the same SVG differently.
    const SDL_version* image = IMG_Linked_Version();
    // The angle's bits, not a rounded print: two turns a hair apart are two rasters. (memcpy, as the browser
    // build's library has no std::bit_cast.)
    std::uint32_t angleBits = 0;
    static_assert(sizeof angleBits == sizeof angle);
    std::memcpy(&angleBits, &angle, sizeof angle);
    return fmt::format("{}/{} {}x{} tint {:06x} turn {:08x} svg {:016x} image {}.{}.{}", sheet, sprite, width, height,
                       tint & 0xFFFFFF, angleBits, sourceHash, image->major, image->minor,
                       image->patch);
}

std::string RasterDiskCache::FileName(std::string_view key) {
    return fmt::format("{:016x}{}", HashBytes(key.data(), key.size()), kExtension);
}

RasterDiskCache::RasterDiskCache(fs::path folder, std::size_t maxBytes) : folder_(std::move(folder)), maxBytes_(maxBytes) {
    std::error_code ec;
    struct Listed {
        std::string name;
        std::size_t bytes;
        fs::file_time_type time;
    };
    std::vector<Listed> listed;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        if (path.extension() != kExtension || !it->is_regular_file(ec)) continue;
        const auto bytes = it->file_size(ec);
        const auto time = it->last_write_time(ec);
        if (!ec) listed.push_back({path.filename().string(), static_cast<std::size_t>(bytes), time});
    }
    std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) { return a.time < b.time; });
    for (const Listed& l : listed) {
        files_[l.name] = File{l.bytes, ++tick_};
        bytes_ += l.bytes;
    }
}

RasterDiskCache::~RasterDiskCache() {
    if (writesAllowed_) Flush();
}

SDL_Surface* RasterDiskCache::LoadPending(std::string_view key, const std::string& name, bool& opaque) {
    for (const Pending& pending : pending_) {
        if (pending.name != name) continue;
        const std::uint8_t* in = pending.bytes.data();
        const std::uint32_t keyLength = Get32(in + 4);
        if (keyLength != key.size() || std::memcmp(in + kHeaderBytes, key.data(), keyLength) != 0) return nullptr;
        const int w = static_cast<int>(Get32(in + 8)), h = static_cast<int>(Get32(in + 12));
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, Get32(in + 16));
        if (!surface) return nullptr;
        const std::size_t rowBytes = static_cast<std::size_t>(w) * 4u;
        const std::uint8_t* pixels = in + kHeaderBytes + keyLength;
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                        pixels + static_cast<std::size_t>(y) * rowBytes, rowBytes);
        opaque = (Get32(in + 20) & kOpaqueFlag) != 0;
        return surface;
    }
    return nullptr;
}

SDL_Surface* RasterDiskCache::Load(std::string_view key, bool& opaque) {
    const std::string name = FileName(key);
    // A raster made this launch and still waiting to be written (a busy start leaves no time after its frames)
    // is served from memory: its file, if any, is the damaged or stale one it replaces.
    if (SDL_Surface* waiting = LoadPending(key, name, opaque)) return waiting;
    const auto found = files_.find(name);
    if (found == files_.end()) return nullptr;
    const fs::path path = folder_ / name;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return nullptr;
    SDL_Surface* surface = nullptr;
    bool sound = false;
    std::uint8_t header[kHeaderBytes];
    if (std::fread(header, 1, kHeaderBytes, in) == kHeaderBytes && std::memcmp(header, kMagic, 4) == 0) {
        const std::uint32_t keyLength = Get32(header + 4);
        const int w = static_cast<int>(Get32(header + 8)), h = static_cast<int>(Get32(header + 12));
        const std::uint32_t format = Get32(header + 16), flags = Get32(header + 20);
        std::uint64_t checksum;
        std::memcpy(&checksum, header + 24, 8);
        const std::size_t pixelBytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u;
        std::string stored(keyLength == key.size() ? keyLength : 0, '\0');
        if (keyLength == key.size() && w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide &&
            SDL_BYTESPERPIXEL(format) == 4 && found->second.bytes == kHeaderBytes + keyLength + pixelBytes &&
            std::fread(stored.data(), 1, keyLength, in) == keyLength && stored == key) {
            surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
            if (surface && surface->pitch == w * 4 && !SDL_MUSTLOCK(surface)) {
                auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
                sound = std::fread(pixels, 1, pixelBytes, in) == pixelBytes && std::fgetc(in) == EOF &&
                        Checksum(w, h, format, flags, key, pixels, pixelBytes) == checksum;
                opaque = (flags & kOpaqueFlag) != 0;
            }
        }
    }
    std::fclose(in);
    if (!sound) {
        // Damaged, truncated, or filed under the same name by another key: rasterised again and written over.
        if (surface) SDL_FreeSurface(surface);
        ++damaged_;
        Log::Warn("raster cache: {} is damaged; the sprite is rasterised again", name);
        return nullptr;
    }
    found->second.lastUse = ++tick_;
    touched_.push_back(name);
    ++hits_;
    return surface;
}

void RasterDiskCache::Store(std::string_view key, const SDL_Surface& surface, bool opaque) {
    if (surface.format->BytesPerPixel != 4 || SDL_MUSTLOCK(&surface) || surface.w > kMaxSide || surface.h > kMaxSide)
        return;
    const int w = surface.w, h = surface.h;
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4u;
    const std::size_t pixelBytes = rowBytes * static_cast<std::size_t>(h);
    const std::size_t total = kHeaderBytes + key.size() + pixelBytes;
    // A raster larger than the folder may hold would only push everything else out.
    if (total > maxBytes_) return;
    // Too much waits (a busy start left no time after its frames): once writes are allowed the oldest go now
    // rather than this raster being left for a later launch to make again.
    const std::size_t budget = PendingBudget();
    while (writesAllowed_ && !pending_.empty() && pendingBytes_ + total > budget) {
        Pending oldest = std::move(pending_.front());
        pending_.pop_front();
        pendingBytes_ -= oldest.bytes.size();
        Write(oldest);
    }
    if (pendingBytes_ + total > budget) {
        // A raster larger than the budget on its own still waits, alone.
        if (!writesAllowed_ || !pending_.empty()) return;
    }
    Pending pending;
    pending.name = FileName(key);
    pending.bytes.resize(total);
    std::uint8_t* out = pending.bytes.data();
    std::uint8_t* pixels = out + kHeaderBytes + key.size();
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels + static_cast<std::size_t>(y) * rowBytes,
                    static_cast<const std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch,
                    rowBytes);
    const std::uint32_t format = surface.format->format, flags = opaque ? kOpaqueFlag : 0;
    std::memcpy(out, kMagic, 4);
    Put32(out + 4, static_cast<std::uint32_t>(key.size()));
    Put32(out + 8, static_cast<std::uint32_t>(w));
    Put32(out + 12, static_cast<std::uint32_t>(h));
    Put32(out + 16, format);
    Put32(out + 20, flags);
    const std::uint64_t checksum = Checksum(w, h, format, flags, key, pixels, pixelBytes);
    std::memcpy(out + 24, &checksum, 8);
    std::memcpy(out + kHeaderBytes, key.data(), key.size());
    pendingBytes_ += total;
    pending_.push_back(std::move(pending));
}

std::size_t RasterDiskCache::PendingBudget() const {
    return writesAllowed_ ? std::min(kMaxPendingBytes, maxBytes_ / kPendingShare) : kMaxPendingBytes;
}

void RasterDiskCache::AllowWrites() {
    writesAllowed_ = true;
    EvictToFit();
}

void RasterDiskCache::DropPendingWrites() {
    pending_.clear();
    pendingBytes_ = 0;
    touched_.clear();
}

std::size_t RasterDiskCache::WriteDue(double budgetSeconds) {
    if (!writesAllowed_ || (pending_.empty() && touched_.empty())) return pending_.size();
    const Uint64 start = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // Files read this launch are the last to go when the folder is full.
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (const std::string& name : touched_) fs::last_write_time(folder_ / name, now, ec);
    touched_.clear();
    while (!pending_.empty()) {
        Pending pending = std::move(pending_.front());
        pending_.pop_front();
        pendingBytes_ -= pending.bytes.size();
        Write(pending);
        if (static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency >= budgetSeconds) break;
    }
    return pending_.size();
}

bool RasterDiskCache::Write(const Pending& pending) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // Written aside and renamed over, so that a file is never seen half written under its name.
    const fs::path path = folder_ / pending.name;
    fs::path aside = path;
    aside += ".tmp";
    std::FILE* out = std::fopen(aside.c_str(), "wb");
    bool written = out && std::fwrite(pending.bytes.data(), 1, pending.bytes.size(), out) == pending.bytes.size();
    if (out) written = std::fclose(out) == 0 && written;
    if (written) {
        fs::rename(aside, path, ec);
        written = !ec;
    }
    if (!written) {
        fs::remove(aside, ec);
        Log::Warn("raster cache: cannot write {}", path.string());
        return false;
    }
    File& file = files_[pending.name];
    bytes_ -= file.bytes;
    file.bytes = pending.bytes.size();
    file.lastUse = ++tick_;
    bytes_ += file.bytes;
    EvictToFit();
    return true;
}

void RasterDiskCache::EvictToFit() {
    while (bytes_ > maxBytes_ && files_.size() > 1) {
        auto oldest = files_.end();
        for (auto it = files_.begin(); it != files_.end(); ++it)
            if (oldest == files_.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
        // The file just written is the newest and stays.
        if (oldest->second.lastUse == tick_) return;
        std::error_code ec;
        fs::remove(folder_ / oldest->first, ec);
        bytes_ -= oldest->second.bytes;
        files_.erase(oldest);
    }
}

}  // namespace engine

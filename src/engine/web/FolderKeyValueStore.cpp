/*
 * Maps each key to a file name and does its reads, writes and removals directly on that file. Get,
 * Set and Remove go through FileNameOf, so they agree on the path. Nothing is cached, so Get reads
 * the disk at every call. The persist callback runs only after the folder has changed, and both
 * callbacks may be empty.
 */
#include "engine/web/FolderKeyValueStore.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

FolderKeyValueStore::FolderKeyValueStore(fs::path folder, std::function<void()> persist,
                                         std::function<void()> flush)
    : folder_(std::move(folder)), persist_(std::move(persist)), flush_(std::move(flush)) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec || !fs::is_directory(folder_)) throw StoreError("cannot open the save folder " + folder_.string());
}

// "a/b" becomes "a%2Fb". A '%' in a key becomes "%25", so the bare '%' put before "", "." and ".."
// cannot clash with an encoded key.
std::string FolderKeyValueStore::FileNameOf(std::string_view key) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string name;
    for (const char c : key) {
        // Unsigned, because a negative char would make u >> 4 a negative index into kHex.
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '_' ||
            u == '.') {
            name += c;
        } else {
            name += '%';
            name += kHex[u >> 4];
            name += kHex[u & 15];
        }
    }
    // "", "." and ".." are names the file system gives other meanings.
    if (name.empty() || name == "." || name == "..") name.insert(0, "%");
    return name;
}

std::optional<std::string> FolderKeyValueStore::Get(std::string_view key) const {
    std::ifstream in(folder_ / FileNameOf(key), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void FolderKeyValueStore::Set(std::string_view key, std::string_view value) {
    const fs::path file = folder_ / FileNameOf(key);
    const fs::path temp = fs::path(file).concat(".new");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(value.data(), static_cast<std::streamsize>(value.size()));
        // Buffered bytes may fail only when written out, so the state is tested after the flush.
        out.flush();
        if (!out) {
            std::error_code ignored;
            fs::remove(temp, ignored);
            throw StoreError("cannot write " + file.filename().string());
        }
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        throw StoreError("cannot replace " + file.filename().string());
    }
    if (persist_) persist_();
}

void FolderKeyValueStore::Remove(std::string_view key) {
    std::error_code ec;
    // Removing a key that has no file returns false and starts no copy.
    if (fs::remove(folder_ / FileNameOf(key), ec) && persist_) persist_();
}

void FolderKeyValueStore::Flush() {
    if (flush_) flush_();
    else if (persist_) persist_();
}

}  // namespace engine

/*
 * Undoes the byte-per-character mangling by decoding a name once, taking each character as a byte
 * and checking that those bytes are UTF-8 again. RepairTree applies Unmangle to each entry of a
 * folder tree and renames those that give a result. NextUtf8 serves both decoding passes.
 */
#include "engine/web/PackagedNames.h"

#include <system_error>
#include <vector>

namespace engine {
namespace {

// Decodes one UTF-8 sequence at i; false when it is not one.
bool NextUtf8(std::string_view s, std::size_t& i, char32_t& cp) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    if (b < 0x80) {
        cp = b;
    } else if ((b & 0xE0) == 0xC0) {
        cp = b & 0x1F;
        extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
        cp = b & 0x0F;
        extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
        cp = b & 0x07;
        extra = 3;
    } else {
        return false;
    }
    if (extra > 0 && i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms and surrogates are not UTF-8.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // The bytes C0 80 give cp 0 with one extra byte, below the minimum of 0x80, so they are
    // refused.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
    return true;
}

bool IsUtf8(std::string_view s) {
    char32_t cp = 0;
    for (std::size_t i = 0; i < s.size();)
        if (!NextUtf8(s, i, cp)) return false;
    return true;
}

}  // namespace

std::optional<std::string> PackagedNames::Unmangle(std::string_view name) {
    std::string bytes;
    bool high = false;
    char32_t cp = 0;
    for (std::size_t i = 0; i < name.size();) {
        if (!NextUtf8(name, i, cp) || cp > 0xFF) return std::nullopt;
        high = high || cp > 0x7F;
        bytes += static_cast<char>(cp);
    }
    // The characters U+00C3 U+00A9 give the bytes C3 A9, a valid "é". A correct "é" gives the lone
    // byte E9 and is left as it is, as are plain ASCII names.
    if (!high || !IsUtf8(bytes)) return std::nullopt;
    return bytes;
}

int PackagedNames::RepairTree(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Listed in full first, since renaming during the iteration could skip or repeat entries.
    std::vector<fs::path> entries;
    for (auto it = fs::directory_iterator(root, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        entries.push_back(it->path());
    int renamed = 0;
    for (const fs::path& entry : entries) {
        // Contents go before the folder itself, as this path stops being valid once the folder is
        // renamed.
        if (fs::is_directory(entry, ec)) renamed += RepairTree(entry);
        if (const auto real = Unmangle(entry.filename().string())) {
            fs::rename(entry, entry.parent_path() / *real, ec);
            if (!ec) ++renamed;
        }
    }
    return renamed;
}

}  // namespace engine

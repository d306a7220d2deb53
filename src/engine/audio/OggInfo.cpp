#include "engine/audio/OggInfo.h"

#include <cstdint>

namespace engine {
namespace {

constexpr std::size_t kPageHeader = 27;

std::uint64_t ReadLittle(std::string_view bytes, std::size_t at, int count) {
    std::uint64_t value = 0;
    for (int k = count - 1; k >= 0; --k) value = (value << 8) | static_cast<unsigned char>(bytes[at + k]);
    return value;
}

bool PageAt(std::string_view bytes, std::size_t at) {
    return at + kPageHeader <= bytes.size() && bytes.compare(at, 4, "OggS") == 0 && bytes[at + 4] == 0;
}

}  // namespace

std::optional<double> OggInfo::Duration(std::string_view bytes) {
    if (!PageAt(bytes, 0)) return std::nullopt;
    // The first packet is the Vorbis identification header: type 1, "vorbis", version, channels, rate.
    const std::size_t segments = static_cast<unsigned char>(bytes[26]);
    const std::size_t packet = kPageHeader + segments;
    if (packet + 16 > bytes.size() || bytes[packet] != 1 || bytes.compare(packet + 1, 6, "vorbis") != 0)
        return std::nullopt;
    const std::uint64_t rate = ReadLittle(bytes, packet + 12, 4);
    if (rate == 0) return std::nullopt;

    // The last page whose granule position is set holds the number of samples of the whole stream.
    for (std::size_t at = bytes.size() - kPageHeader + 1; at-- > 0;) {
        if (!PageAt(bytes, at)) continue;
        const std::uint64_t granule = ReadLittle(bytes, at + 6, 8);
        if (granule == ~std::uint64_t{0}) continue;
        return static_cast<double>(granule) / static_cast<double>(rate);
    }
    return std::nullopt;
}

}  // namespace engine

#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Reads what the silent back end needs from an OGG Vorbis file without decoding it.
class OggInfo {
public:
    // The play length in seconds: the last page's sample position over the stream's sample rate;
    // nullopt when the bytes are not an OGG Vorbis stream.
    static std::optional<double> Duration(std::string_view bytes);
};

}  // namespace engine

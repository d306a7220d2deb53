#pragma once

#include <functional>
#include <string_view>

namespace engine {

// Fetches a language's font file from the page's fonts/ folder into /fonts when it is not in the data
// package (Japanese, Korean, Chinese), so an English first start does not download them.
class FontFetch {
public:
    // True when the language's font comes on demand and is not here yet.
    static bool Needed(std::string_view languageCode);
    // Starts the download (once per file; later calls wait for the same one); `done(ok)` runs on a later frame.
    static void Start(std::string_view languageCode, std::function<void(bool ok)> done);
};

}  // namespace engine

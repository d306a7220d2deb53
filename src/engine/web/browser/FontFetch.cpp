#include "engine/web/browser/FontFetch.h"

#include <emscripten.h>

#include <map>
#include <string>
#include <system_error>
#include <vector>
#include <filesystem>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr const char* kCjkFile = "NotoSansCJK-Regular.ttc";

bool IsCjk(std::string_view lang) {
    return lang == "ja" || lang == "ko" || lang.rfind("zh", 0) == 0;
}

std::map<std::string, std::vector<std::function<void(bool)>>>& Waiting() {
    static std::map<std::string, std::vector<std::function<void(bool)>>> waiting;
    return waiting;
}

void Finished(const char* file, bool ok) {
    const std::string name = std::filesystem::path(file).filename().string();
    auto node = Waiting().extract(name);
    if (!ok) Log::Warn("font {} could not be fetched", name);
    if (node.empty()) return;
    for (auto& done : node.mapped()) done(ok);
}

void OnLoad(const char* file) { Finished(file, true); }
void OnError(const char* file) { Finished(file, false); }

}  // namespace

bool FontFetch::Needed(std::string_view languageCode) {
    if (!IsCjk(languageCode)) return false;
    std::error_code ec;
    return !std::filesystem::is_regular_file(std::string("/fonts/") + kCjkFile, ec);
}

void FontFetch::Start(std::string_view languageCode, std::function<void(bool ok)> done) {
    if (!Needed(languageCode)) {
        done(true);
        return;
    }
    auto& list = Waiting()[kCjkFile];
    list.push_back(std::move(done));
    if (list.size() > 1) return;
    const std::string url = std::string("fonts/") + kCjkFile;
    const std::string target = std::string("/fonts/") + kCjkFile;
    emscripten_async_wget(url.c_str(), target.c_str(), &OnLoad, &OnError);
}

}  // namespace engine

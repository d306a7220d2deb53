#include "engine/web/browser/FontFetch.h"

#include <emscripten.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr const char* kCjkFile = "NotoSansCJK-Regular.ttc";
constexpr const char* kCjkBoldFile = "NotoSansCJK-Bold.ttc";
constexpr const char* kFallbackTable = "/fonts/fallback-fonts.txt";

bool IsCjk(std::string_view lang) {
    return lang == "ja" || lang == "ko" || lang.rfind("zh", 0) == 0;
}

// CJK punctuation, kana, Hangul, ideographs and full-width forms: the CJK collection's characters.
bool IsCjkCharacter(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xA960 && cp <= 0xA97F) ||
           (cp >= 0xAC00 && cp <= 0xD7FF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

std::map<std::string, std::vector<std::function<void(bool)>>>& Waiting() {
    static std::map<std::string, std::vector<std::function<void(bool)>>> waiting;
    return waiting;
}

std::function<void()>& ArrivalHook() {
    static std::function<void()> hook;
    return hook;
}

void Arrived() {
    if (ArrivalHook()) ArrivalHook()();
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

// Fetches one file of the fonts folder once; calls for a file on its way wait for the same download.
void Fetch(const std::string& file, std::function<void(bool)> done) {
    if (FontFetch::Present(file)) {
        done(true);
        return;
    }
    auto& list = Waiting()[file];
    list.push_back(std::move(done));
    if (list.size() > 1) return;
    const std::string url = "fonts/" + file;
    const std::string target = "/fonts/" + file;
    emscripten_async_wget(url.c_str(), target.c_str(), &OnLoad, &OnError);
}

}  // namespace

bool FontFetch::Present(std::string_view file) {
    std::error_code ec;
    return std::filesystem::is_regular_file("/fonts/" + std::string(file), ec);
}

bool FontFetch::Needed(std::string_view languageCode) {
    return IsCjk(languageCode) && !Present(kCjkFile);
}

void FontFetch::Start(std::string_view languageCode, std::function<void(bool ok)> done) {
    if (!Needed(languageCode)) {
        done(true);
        return;
    }
    Fetch(kCjkFile, [done = std::move(done)](bool ok) {
        done(ok);
        // The bold face is as large as the regular: the language shows with the regular first.
        if (ok) Fetch(kCjkBoldFile, [](bool boldOk) {
                if (boldOk) Arrived();
            });
    });
}

const FallbackFontTable& FontFetch::Fallbacks() {
    static const FallbackFontTable table = [] {
        std::ifstream in(kFallbackTable, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return FallbackFontTable::Parse(text.str());
    }();
    return table;
}

void FontFetch::WantFallback(char32_t codePoint) {
    // The CJK collection draws these (on the desktop it comes before the fallback families), never a sign
    // font's look-alikes (a Japanese start would fetch Symbola for its punctuation while the CJK font is on its
    // way). In another language a name in Japanese, Korean or Chinese would otherwise stay boxes: the regular
    // face is fetched once, the first time such a text is set (bold is drawn from it, as while a CJK language's
    // bold is still on its way). Rival names are Latin, so only a player's or friend's own name costs this.
    if (IsCjkCharacter(codePoint)) {
        static bool askedCjk = false;
        if (askedCjk || Present(kCjkFile)) return;
        askedCjk = true;
        // A CJK start's own download already on its way takes this wait too; the texts are set anew at its end.
        Fetch(kCjkFile, [](bool ok) {
            if (ok) Arrived();
        });
        return;
    }
    const FallbackFontTable::Family* family = Fallbacks().For(codePoint);
    if (!family) return;
    // Each family once a session: one that failed is not asked for at every text that needs it.
    static std::set<std::string> asked;
    if (!asked.insert(family->name).second) return;
    std::vector<std::string> files;
    for (const std::string* file : {&family->regularFile, &family->boldFile})
        if (!file->empty() && !Present(*file)) files.push_back(*file);
    // Called while a text is set: the hook (which clears every text) may only run from a download's end.
    if (files.empty()) return;
    // The texts are set anew once, when both faces are here (each time clears every text's raster).
    auto left = std::make_shared<std::size_t>(files.size());
    auto anyOk = std::make_shared<bool>(false);
    for (const std::string& file : files) {
        Fetch(file, [left, anyOk](bool ok) {
            *anyOk = *anyOk || ok;
            if (--*left == 0 && *anyOk) Arrived();
        });
    }
}

void FontFetch::SetArrivalHook(std::function<void()> hook) { ArrivalHook() = std::move(hook); }

}  // namespace engine

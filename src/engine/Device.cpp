/*
 * Answers questions about the device from SDL, uname, the environment and the settings, and hands
 * links and clipboard text to the system. Language lookups end in NormalizeLanguageCode, whichever
 * source they came from. Links pass IsOpenableUrl before anything opens them. Opener and clipboard
 * writer are process-wide replacements kept in function-local statics; while one is empty, the SDL
 * call is used.
 */
#include "engine/Device.h"

#include <SDL.h>
#include <SDL_clipboard.h>
#include <SDL_locale.h>
#include <SDL_misc.h>
#include <sys/utsname.h>

#include <cstdlib>

#include "engine/AppIdentity.h"
#include "engine/BuildInfo.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace engine {
namespace {

std::function<bool(const std::string&)>& UrlOpener() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}

std::function<bool(const std::string&)>& ClipboardWriter() {
    static std::function<bool(const std::string&)> writer;
    return writer;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != prefix[i]) return false;
    return true;
}

}  // namespace

std::string Device::NormalizeLanguageCode(std::string_view locale) {
    // Encoding (".UTF-8") and modifier ("@euro") say nothing about the language.
    if (const auto cut = locale.find_first_of(".@"); cut != std::string_view::npos) locale = locale.substr(0, cut);
    if (locale == "C" || locale == "POSIX") return {};

    std::string code;
    // Five more characters leave room for an inserted "-Hans" or "-Hant".
    code.reserve(locale.size() + 5);
    std::size_t part = 0;  // 0 language, then script or region parts
    for (char c : locale) {
        if (c == '_' || c == '-') {
            code.push_back('-');
            ++part;
            continue;
        }
        // Language in lower case, a four-letter script in title case, a region in upper case; the
        // part's length is only known at its end, so upper-case now and fix scripts below.
        code.push_back(part == 0 ? Lower(c) : Upper(c));
    }
    // Title-case four-letter script parts ("HANT" -> "Hant").
    std::size_t start = 0;
    // Runs one step past the last character so that the final part is closed too. In "zh-HANT-TW"
    // the part from 3 to 7 is four long and becomes "Hant"; start > 0 leaves the language part
    // out.
    for (std::size_t i = 0; i <= code.size(); ++i) {
        if (i == code.size() || code[i] == '-') {
            if (start > 0 && i - start == 4)
                for (std::size_t k = start + 1; k < i; ++k) code[k] = Lower(code[k]);
            start = i + 1;
        }
    }

    // Chinese is told apart by script; systems that name only the region get the region's script.
    if (code == "zh" || (code.size() > 3 && code.compare(0, 3, "zh-") == 0)) {
        // Relies on the title-casing above, as the search is case-sensitive. A code that already
        // names its script stays as it is; a bare "zh" becomes "zh-Hans", and "zh-SG" becomes
        // "zh-Hans-SG".
        if (code.find("-Hans") == std::string::npos && code.find("-Hant") == std::string::npos) {
            const std::string region = code.size() > 3 ? code.substr(3) : std::string();
            const bool traditional = region == "TW" || region == "HK" || region == "MO";
            code = std::string(traditional ? "zh-Hant" : "zh-Hans") + (region.empty() ? "" : "-" + region);
        }
    }
    return code;
}

std::string Device::PreferredLanguage() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string code;
        if (locales[0].language != nullptr) {
            code = locales[0].language;
            if (locales[0].country != nullptr) code += std::string("-") + locales[0].country;
        }
        // The language and country strings belong to this list, so they are copied into code
        // before it is freed.
        SDL_free(locales);
        if (!code.empty()) return NormalizeLanguageCode(code);
    }
    // The first variable that is set and not empty decides, even when it yields no language:
    // LC_ALL=C with LANG=de_DE gives an empty code.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return NormalizeLanguageCode(value);
    }
    return {};
}

std::string Device::AppVersion() { return build::kVersion; }

std::string Device::PackageIdentifier() {
    const std::string& id = Settings::Get("package_id");
    // The setting wins; the installed identity only fills in when it is empty.
    return id.empty() ? AppIdentity::Current().packageId : id;
}

std::string Device::Model() {
    utsname names{};
    if (uname(&names) != 0) return "Desktop";
    return std::string(names.sysname) + " " + names.machine;
}

std::string Device::OsVersion() {
    utsname names{};
    if (uname(&names) != 0) return "-";
    return names.release;
}

bool Device::IsOpenableUrl(std::string_view url) {
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    for (std::string_view scheme : {std::string_view("https://"), std::string_view("http://")})
        if (StartsWithIgnoringCase(url, scheme)) return url.size() > scheme.size();
    // 7 is the length of "mailto:"; as with the web schemes, something must follow it.
    return StartsWithIgnoringCase(url, "mailto:") && url.size() > 7;
}

bool Device::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warn("Refused to open a link that is not http, https or mailto");
        return false;
    }
    // A string_view need not end in a null character, which SDL's C string needs.
    const std::string link(url);
    if (const auto& opener = UrlOpener()) return opener(link);
    if (SDL_OpenURL(link.c_str()) != 0) {
        Log::Warn("Could not open a link: {}", SDL_GetError());
        return false;
    }
    return true;
}

void Device::SetUrlOpener(std::function<bool(const std::string&)> opener) { UrlOpener() = std::move(opener); }

bool Device::CopyToClipboard(std::string_view text) {
    const std::string copy(text);
    // Asked before the video check, so a replacement also works in a run without a window.
    if (const auto& writer = ClipboardWriter()) return writer(copy);
    // The clipboard belongs to the video subsystem; a headless run has none.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        Log::Warn("No clipboard without a window");
        return false;
    }
    if (SDL_SetClipboardText(copy.c_str()) != 0) {
        Log::Warn("Could not copy to the clipboard: {}", SDL_GetError());
        return false;
    }
    return true;
}

void Device::SetClipboardWriter(std::function<bool(const std::string&)> writer) {
    ClipboardWriter() = std::move(writer);
}

}  // namespace engine

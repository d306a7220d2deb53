#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// What the game asks of the device: its language, the app's identity, the model, opening links.
class Device {
public:
    // The first preferred language of the system as a code such as "pt-BR" or "zh-Hant-TW": from SDL's
    // preferred locales, else from LC_ALL, LC_MESSAGES or LANG; empty when none is set (or "C").
    static std::string PreferredLanguage();
    // Turns a system locale ("pt_BR.UTF-8", "de_DE@euro", "zh-TW") into a language code: '-' between
    // parts, no encoding or modifier, lower-case language, and Chinese regions written with their script
    // ("zh-TW" -> "zh-Hant-TW", "zh_CN" -> "zh-Hans-CN"). "C" and "POSIX" give an empty code.
    static std::string NormalizeLanguageCode(std::string_view locale);

    // The app's version text.
    static std::string AppVersion();
    // The app's package identifier, from the "package_id" setting.
    static std::string PackageIdentifier();
    // The device model shown in support mails: the system's name and machine type ("Linux x86_64"), never
    // the host name.
    static std::string Model();
    // The operating system's version shown beside the model in support mails (the kernel release).
    static std::string OsVersion();

    // True for the links the game may open: http, https and mailto, without control characters.
    static bool IsOpenableUrl(std::string_view url);
    // Opens a link in the system's browser or mail program; refused links are logged and return false.
    static bool OpenUrl(std::string_view url);
    // Replaces what OpenUrl does with an allowed link (tests, headless runs); null restores the system.
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);

    // Puts text on the system clipboard (how the desktop shares a text); false when there is no clipboard.
    static bool CopyToClipboard(std::string_view text);
    // Replaces what CopyToClipboard does (tests, headless runs); null restores the system clipboard.
    static void SetClipboardWriter(std::function<bool(const std::string&)> writer);
};

}  // namespace engine

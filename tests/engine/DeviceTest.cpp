/*
 * Checks what the game learns from the system (language, model, versions, package name) and what
 * it hands to it (links, clipboard text). The opener, the clipboard writer and the settings are
 * process-wide hooks: a test installs its own, looks at what arrives there, and resets it at the
 * end.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_hints.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Settings.h"

using engine::Device;

TEST(Device, NormalizesSystemLocalesToLanguageCodes) {
    struct Case {
        const char* locale;
        const char* code;
    };
    // Encoding and @ suffixes are dropped, and letter case is normalised. C and POSIX name no
    // language, so they give an empty code. Chinese always gains a script: Hant for TW and HK,
    // Hans for CN and for a bare zh.
    for (const Case c : {Case{"pt_BR.UTF-8", "pt-BR"}, Case{"de_DE@euro", "de-DE"}, Case{"EN_us", "en-US"},
                         Case{"ja", "ja"}, Case{"C", ""}, Case{"POSIX", ""}, Case{"C.UTF-8", ""},
                         Case{"zh_TW.UTF-8", "zh-Hant-TW"}, Case{"zh-HK", "zh-Hant-HK"}, Case{"zh_CN", "zh-Hans-CN"},
                         Case{"zh", "zh-Hans"}, Case{"zh-hant-tw", "zh-Hant-TW"}, Case{"", ""}})
        EXPECT_EQ(Device::NormalizeLanguageCode(c.locale), c.code) << c.locale;
}

TEST(Device, PreferredLanguageComesFromTheSystemLocale) {
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "fr_CA");
    EXPECT_EQ(Device::PreferredLanguage(), "fr-CA");
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "");

    const char* saved = std::getenv("LANG");
    // Copied before setenv is called, because changing the environment may invalidate the pointer
    // from getenv.
    const std::string restore = saved ? saved : "";
    // These variables outrank LANG by the usual locale rules, so they would hide the value set
    // next.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) unsetenv(name);
    setenv("LANG", "ru_RU.UTF-8", 1);
    EXPECT_EQ(Device::PreferredLanguage().substr(0, 2), "ru");
    // An absent LANG is removed again rather than left set to an empty string.
    if (saved) setenv("LANG", restore.c_str(), 1); else unsetenv("LANG");
}

TEST(Device, OpensOnlyWebAndMailLinks) {
    std::vector<std::string> opened;
    Device::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const char* url;
        bool allowed;
    };
    // The scheme matches in any letter case, but something must follow it. A line break inside the
    // link or a leading space is enough to refuse it, even with an allowed scheme.
    for (const Case c : {Case{"https://example.org/app", true}, Case{"HTTP://example.org", true},
                         Case{"mailto:help@example.org?body=a%0Ab", true}, Case{"https://", false},
                         Case{"mailto:", false}, Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                         Case{"ftp://example.org", false}, Case{"https://a.org/\nrm -rf", false},
                         Case{"  https://a.org", false}, Case{"", false}}) {
        opened.clear();
        EXPECT_EQ(Device::OpenUrl(c.url), c.allowed) << c.url;
        // The return value alone is not enough: a refused link must never reach the opener.
        EXPECT_EQ(opened.size(), c.allowed ? 1u : 0u) << c.url;
    }
    // The opener refers to the local list, so it must be removed before the list goes out of
    // scope.
    Device::SetUrlOpener(nullptr);
}

TEST(Device, PackageIdentifierComesFromTheSettingsWithTheGamesOwnAsDefault) {
    engine::Settings::SetForTests({{"package_id", "com.example.test"}});
    EXPECT_EQ(Device::PackageIdentifier(), "com.example.test");
    // Replaces the whole set of settings, so the package name from the first half is gone and the
    // default applies.
    engine::Settings::SetForTests({});
    EXPECT_EQ(Device::PackageIdentifier(), "com.vexoria.bingo");
    EXPECT_FALSE(Device::AppVersion().empty());
}

TEST(Device, ModelAndOsVersionComeFromTheKernelWithoutTheHostName) {
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    EXPECT_EQ(Device::Model(), std::string(names.sysname) + " " + names.machine);
    EXPECT_EQ(Device::OsVersion(), names.release);
    EXPECT_EQ(Device::Model().find(names.nodename), std::string::npos) << "the host name identifies the player";
}

TEST(Device, ClipboardGoesToTheWriterAndIsRefusedWithoutAWindow) {
    std::string copied;
    Device::SetClipboardWriter([&](const std::string& text) {
        copied = text;
        return true;
    });
    EXPECT_TRUE(Device::CopyToClipboard("invite me"));
    EXPECT_EQ(copied, "invite me");
    Device::SetClipboardWriter(nullptr);
    // Checked only while SDL video is off, since another test in the same process may have started
    // it.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) EXPECT_FALSE(Device::CopyToClipboard("no window"));
}

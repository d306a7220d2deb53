#include "engine/render/TextRenderer.h"

#include "engine/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/Device.h"
#include "engine/render/DrawBatch.h"
#include "engine/FontLocator.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Languages whose fonts back up the main one, so names and numbers in other scripts still show.
constexpr const char* kFallbackLanguages[] = {"en", "ja", "ko", "zh-TW", "hi", "ru"};
// Then fonts for scripts and signs no game language writes but players type in their names: Arabic and Hebrew,
// emoji in one colour (the colour emoji font is a fixed-size bitmap SDL_ttf cannot scale; Symbola's emoji sit
// on the line as letters do, where Noto Sans Symbols2's would have to shrink to half size), then other signs.
constexpr const char* kFallbackFamilies[] = {"Noto Sans Arabic", "Noto Sans Hebrew", "Symbola", "Noto Sans Symbols",
                                             "Noto Sans Symbols2"};

// Letters written right to left (Hebrew, Arabic, Syriac, Thaana, N'Ko and their presentation forms).
bool RightToLeft(char32_t cp) {
    return (cp >= 0x0590 && cp <= 0x08FF) || (cp >= 0xFB1D && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF) ||
           (cp >= 0x10800 && cp <= 0x10FFF) || (cp >= 0x1E800 && cp <= 0x1EFFF);
}

// Characters that take the direction of what surrounds them: digits, spaces, punctuation, signs and emoji.
bool Neutral(char32_t cp) {
    if (cp < 0x80) return !((cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z'));
    return cp < 0xC0 || cp == 0xD7 || cp == 0xF7 || (cp >= 0x2000 && cp <= 0x2BFF) || (cp >= 0x3000 && cp <= 0x303F) ||
           (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0x1F000 && cp <= 0x1FAFF);
}

// Code points drawn as part of the character before them: joiners, variation selectors, emoji skin tones.
bool JoinsPrevious(char32_t cp) {
    return cp == 0x200C || cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0x1F3FB && cp <= 0x1F3FF) ||
           (cp >= 0xE0100 && cp <= 0xE01EF) || (cp >= 0xE0020 && cp <= 0xE007F);
}

// The direction of a text's first letter that has one: 1 right to left, 0 left to right, -1 none.
int FirstStrongDirection(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = NextCodePoint(text, i);
        if (RightToLeft(cp)) return 1;
        if (!Neutral(cp)) return 0;
    }
    return -1;
}

// Ideographs and kana may break anywhere; other scripts break at spaces.
bool BreaksAnywhere(char32_t cp) {
    // Hangul syllables (U+AC00 to U+D7AF) lie outside these ranges, so Korean words stay whole and
    // break at spaces.
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Closing punctuation, small kana, the prolonged sound mark and iteration marks never start a line in Japanese
// and Chinese: a break before them goes before the character they follow instead.
bool NoBreakBefore(char32_t cp) {
    switch (cp) {
        case 0x3001: case 0x3002: case 0x3005: case 0x3009: case 0x300B: case 0x300D: case 0x300F: case 0x3011:
        case 0x3015: case 0x3017: case 0x3019: case 0x301C: case 0x301F: case 0x303B: case 0x309D: case 0x309E:
        case 0x30A0: case 0x30FB: case 0x30FC: case 0x30FD: case 0x30FE: case 0x2019: case 0x201D: case 0xFF01:
        case 0xFF09: case 0xFF0C: case 0xFF0E: case 0xFF1A: case 0xFF1B: case 0xFF1F: case 0xFF3D: case 0xFF5D:
        case 0xFF60: case 0xFF61: case 0xFF63: case 0xFF64: case 0xFF65: case 0xFF70:
        // Small hiragana and katakana.
        case 0x3041: case 0x3043: case 0x3045: case 0x3047: case 0x3049: case 0x3063: case 0x3083: case 0x3085:
        case 0x3087: case 0x308E: case 0x3095: case 0x3096: case 0x30A1: case 0x30A3: case 0x30A5: case 0x30A7:
        case 0x30A9: case 0x30C3: case 0x30E3: case 0x30E5: case 0x30E7: case 0x30EE: case 0x30F5: case 0x30F6:
            return true;
        default:
            return (cp >= 0x31F0 && cp <= 0x31FF) || (cp >= 0xFF67 && cp <= 0xFF6F);  // more small katakana
    }
}

// A letter of a script that writes words with spaces and may hyphenate them: Latin, Greek, Cyrillic.
bool HyphenatingLetter(char32_t cp) {
    return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || (cp >= 0xC0 && cp <= 0x24F && cp != 0xD7 && cp != 0xF7) ||
           (cp >= 0x370 && cp <= 0x3FF) || (cp >= 0x400 && cp <= 0x52F);
}

// Opening brackets and quotes never end a line: what follows them keeps them company.
bool NoBreakAfter(char32_t cp) {
    switch (cp) {
        case 0x3008: case 0x300A: case 0x300C: case 0x300E: case 0x3010: case 0x3014: case 0x3016: case 0x3018:
        case 0x301A: case 0x301D: case 0x2018: case 0x201C: case 0xFF08: case 0xFF3B: case 0xFF5B: case 0xFF5F:
        case 0xFF62:
            return true;
        default:
            return false;
    }
}

// The HarfBuzz script tag of a run, from its first letter that belongs to a script.
const char* ScriptOf(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = NextCodePoint(text, i);
        if (cp < 0x80) {  // digits and signs have no script; an ASCII letter is Latin
            if ((cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z')) return "Latn";
            continue;
        }
        if (cp >= 0x0900 && cp <= 0x097F) return "Deva";
        if (cp >= 0x0400 && cp <= 0x04FF) return "Cyrl";
        if (cp >= 0x3040 && cp <= 0x309F) return "Hira";
        if (cp >= 0x30A0 && cp <= 0x30FF) return "Kana";
        if ((cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F))
            return "Hang";
        if ((cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF)) return "Hani";
        if (cp >= 0xC0 && cp <= 0x24F) return "Latn";
        if ((cp >= 0x0590 && cp <= 0x05FF) || (cp >= 0xFB1D && cp <= 0xFB4F)) return "Hebr";
        if (RightToLeft(cp)) return "Arab";
    }
    return "Latn";
}

// Sets a font up for shaping a run in a script; true when the run is to be shaped right to left (Arabic,
// Hebrew), for which the font is turned until EndRightToLeft. Fonts rest left to right, so ordinary text
// costs no extra call.
bool PrepareFont(TTF_Font* font, const char* script) {
    TTF_SetFontScriptName(font, script);
    const bool rtl = script[0] == 'A' || (script[0] == 'H' && script[1] == 'e');
    if (rtl) TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
    return rtl;
}

void EndRightToLeft(TTF_Font* font, bool rtl) {
    if (rtl) TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
}

// Mixes byte by byte, FNV style: xor, then multiply. The result only finds a candidate; Layout
// still compares the text and style in full, so a collision costs a rebuild and not a wrong text.
std::uint64_t HashText(std::string_view text, const TextStyle& s, int boxWidth) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    };
    mix(text.data(), text.size());
    // The best-fit fields count as 0 when bestFit is off, so styles that differ only in those
    // unused fields share one entry. SameStyle ignores them in the same case.
    const int fields[] = {s.pixelSize, s.bold, s.wrap, s.richText, static_cast<int>(s.alignX),
                          static_cast<int>(s.alignY), boxWidth, s.bestFit, s.bestFit ? s.minPixelSize : 0,
                          s.bestFit ? s.boxHeight : 0, s.bestFit && s.overflowWrap};
    mix(fields, sizeof fields);
    mix(&s.lineSpacing, sizeof s.lineSpacing);
    mix(&s.sizeScale, sizeof s.sizeScale);
    return h;
}

// Has to cover the same fields as HashText. A style field that affects the layout but is missing
// from both would make Layout return an entry built for another style. The box width is compared
// by the caller.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.pixelSize == b.pixelSize && a.sizeScale == b.sizeScale && a.bold == b.bold && a.wrap == b.wrap &&
           a.richText == b.richText && a.lineSpacing == b.lineSpacing && a.alignX == b.alignX && a.alignY == b.alignY &&
           a.bestFit == b.bestFit &&
           (!a.bestFit || (a.minPixelSize == b.minPixelSize && a.boxHeight == b.boxHeight && a.overflowWrap == b.overflowWrap));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Leaves `out` untouched on failure. "#FF8000" has 7 characters, so the loop fills three parts,
// giving 255, 128, 0, and alpha keeps its preset 255; 9 characters fill alpha too.
bool ParseHexColor(std::string_view v, SDL_Color& out) {
    if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return false;
    Uint8 parts[4] = {0, 0, 0, 255};
    for (std::size_t k = 0; k * 2 + 1 < v.size(); ++k) {
        const int hi = HexDigit(v[1 + 2 * k]), lo = HexDigit(v[2 + 2 * k]);
        if (hi < 0 || lo < 0) return false;
        parts[k] = static_cast<Uint8>(hi * 16 + lo);
    }
    out = SDL_Color{parts[0], parts[1], parts[2], parts[3]};
    return true;
}

// A stretch of text between markup tags, with the size, weight and colour in force; its range is in the
// text with the tags taken out.
struct Segment {
    // Byte offsets, with `end` one past the last byte.
    std::size_t begin, end;
    int pixelSize;
    bool bold;
    // When false, `color` is only a filler and the run takes the colour passed to Draw.
    bool hasColor;
    SDL_Color color;
};

// Takes the <size=N>, <color=#RRGGBB[AA]> and <b> tags out of a text; malformed or unknown tags stay text.
std::vector<Segment> ParseMarkup(std::string_view text, const TextStyle& style, std::string& plain) {
    // Open tags are kept on stacks, and a segment is closed each time the style changes.
    // "a<b>c</b>" gives the plain text "ac" with the segments [0,1) regular and [1,2) bold.
    std::vector<Segment> out;
    plain.clear();
    if (!style.richText) {
        plain.assign(text);
        out.push_back({0, plain.size(), style.pixelSize, style.bold, false, SDL_Color{255, 255, 255, 255}});
        return out;
    }
    // The bottom entry is the style's own size and is not popped, so sizes.back() is valid even
    // after stray closing tags.
    std::vector<int> sizes{style.pixelSize};
    std::vector<SDL_Color> colors;
    int boldDepth = 0;
    std::size_t start = 0;
    // Ends the current stretch with the style in force so far, so it has to run before a tag
    // changes a stack or the bold depth. Tags that follow each other directly leave no empty
    // segment between them.
    auto flush = [&] {
        if (plain.size() > start)
            out.push_back({start, plain.size(), sizes.back(), style.bold || boldDepth > 0, !colors.empty(),
                           colors.empty() ? SDL_Color{255, 255, 255, 255} : colors.back()});
        start = plain.size();
    };
    for (std::size_t i = 0; i < text.size();) {
        // A '<' with no '>' anywhere after it is plain text.
        const std::size_t close = text[i] == '<' ? text.find('>', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            plain.push_back(text[i++]);
            continue;
        }
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        bool known = true;
        if (tag.rfind("size=", 0) == 0) {
            char* endp = nullptr;
            const std::string value(tag.substr(5));
            const double units = std::strtod(value.c_str(), &endp);
            // The whole value has to be a positive number: "12px" stops strtod at 'p', so that tag
            // stays visible as text.
            known = endp != value.c_str() && *endp == '\0' && units > 0;
            if (known) {
                flush();
                // Tag sizes are in the text's own units. With a sizeScale of 0.5, <size=20>
                // becomes 10 pixels; the result is at least 1.
                sizes.push_back(std::max(1, static_cast<int>(std::lround(units * style.sizeScale))));
            }
        } else if (tag == "/size") {
            flush();
            if (sizes.size() > 1) sizes.pop_back();
        } else if (tag.rfind("color=", 0) == 0) {
            SDL_Color c{};
            known = ParseHexColor(tag.substr(6), c);
            if (known) {
                flush();
                colors.push_back(c);
            }
        } else if (tag == "/color") {
            flush();
            if (!colors.empty()) colors.pop_back();
        } else if (tag == "b" || tag == "/b") {
            flush();
            // A stray </b> cannot take the depth below 0, where it would cancel a later <b>. Nor
            // does it switch off the style's own bold, which is combined in flush.
            boldDepth = std::max(0, boldDepth + (tag == "b" ? 1 : -1));
        } else {
            known = false;
        }
        if (known) {
            i = close + 1;
        } else {
            // Only the '<' is taken as text and scanning resumes right after it, so in "<x<b>" the
            // inner <b> is still recognised.
            plain.push_back(text[i++]);
        }
    }
    flush();
    return out;
}

// The smallest piece of text the line breaker moves: a word part in one font, a space, or a line break.
struct Atom {
    enum Kind { Word, Space, Newline } kind;
    std::size_t begin, end;
    // Index as OpenFont takes it: values from faces_.size() upwards mean bold faces.
    std::size_t face;
    int pixelSize;
    bool hasColor;
    SDL_Color color;
    bool breakBefore;  // a line may start with this atom
    int width = 0;
};

// Puts a line's runs (in reading order) into the order they are drawn from left to right: runs of
// right-to-left letters, and the neutral runs between two of them, are embedded in the paragraph's direction
// and every sequence at a deeper level is reversed, deepest first.
template <class Run>
void ToVisualOrder(std::vector<Run>& runs, bool paragraphRtl) {
    const int base = paragraphRtl ? 1 : 0;
    std::vector<int> strong(runs.size());  // 1 rtl, 0 ltr, -1 neutral
    for (std::size_t k = 0; k < runs.size(); ++k) strong[k] = FirstStrongDirection(runs[k].text);
    std::vector<int> level(runs.size());
    for (std::size_t k = 0; k < runs.size(); ++k) {
        int dir = strong[k];
        if (dir < 0) {
            int before = base, after = base;
            for (std::size_t j = k; j-- > 0;)
                if (strong[j] >= 0) {
                    before = strong[j];
                    break;
                }
            for (std::size_t j = k + 1; j < runs.size(); ++j)
                if (strong[j] >= 0) {
                    after = strong[j];
                    break;
                }
            dir = before == after ? before : base;
        }
        level[k] = dir == 1 ? 1 : (base == 1 ? 2 : 0);
    }
    const int deepest = runs.empty() ? 0 : *std::max_element(level.begin(), level.end());
    for (int at = deepest; at >= 1; --at) {
        for (std::size_t k = 0; k < runs.size();) {
            if (level[k] < at) {
                ++k;
                continue;
            }
            std::size_t end = k;
            while (end < runs.size() && level[end] >= at) ++end;
            std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(k), runs.begin() + static_cast<std::ptrdiff_t>(end));
            std::reverse(level.begin() + static_cast<std::ptrdiff_t>(k), level.begin() + static_cast<std::ptrdiff_t>(end));
            k = end;
        }
    }
}

// The colour is compared only when both atoms carry one, since it has no meaning otherwise.
bool SameRunStyle(const Atom& a, const Atom& b) {
    return a.face == b.face && a.pixelSize == b.pixelSize && a.hasColor == b.hasColor &&
           (!a.hasColor || std::memcmp(&a.color, &b.color, sizeof a.color) == 0);
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::size_t maxBytes) : renderer_(renderer), maxBytes_(maxBytes) {
    if (TTF_Init() != 0) Log::Error("text: SDL_ttf does not start: {}", TTF_GetError());
}

TextRenderer::~TextRenderer() {
    UseAtlas(nullptr);
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    TTF_Quit();
}

void TextRenderer::UseAtlas(SpriteAtlas* atlas) {
    Clear();
    if (atlas_) atlas_->RemoveClient(this);
    atlas_ = atlas;
    if (atlas_) atlas_->AddClient(this);
}

void TextRenderer::EvictStale(int page) {
    for (auto it = lru_.begin(); it != lru_.end();) {
        const auto next = std::next(it);
        const auto& runs = it->layout.runs;
        if (std::any_of(runs.begin(), runs.end(),
                        [&](const TextRun& r) { return r.slot.page == page && atlas_->Stale(r.slot); }))
            Evict(it);
        it = next;
    }
}

void TextRenderer::Clear() {
    while (!lru_.empty()) Evict(std::prev(lru_.end()));
}

void TextRenderer::Evict(std::list<Entry>::iterator it) {
    for (auto& run : it->layout.runs) {
        if (run.slot.Placed()) atlas_->Free(run.slot);
        else SDL_DestroyTexture(run.texture);
    }
    bytes_ -= it->bytes;
    index_.erase(it->hash);
    lru_.erase(it);
}

// The newest entry stays even when it alone exceeds the budget, since Layout is about to return a
// reference to it.
void TextRenderer::EvictToFit() {
    while (bytes_ > maxBytes_ && lru_.size() > 1) Evict(std::prev(lru_.end()));
}

bool TextRenderer::SetLanguage(std::string_view requested, std::string* error) {
    // System codes come in longer forms and any case ("zh-Hant-TW", "pt_BR", "JA"); the font search knows the
    // game's own codes.
    const std::string normalized = Device::NormalizeLanguageCode(requested);
    std::string_view languageCode = normalized;
    if (normalized.rfind("zh", 0) == 0) languageCode = "zh-TW";
    auto main = FontLocator::FindFont(languageCode, false);
    if (!main) {
        const std::size_t cut = normalized.find('-');
        if (cut != std::string::npos) {
            languageCode = std::string_view(normalized).substr(0, cut);
            main = FontLocator::FindFont(languageCode, false);
        }
    }
    if (!main) {
        if (error) *error = "no installed font covers the language \"" + std::string(requested) + "\"";
        return false;
    }
    Clear();
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    language_ = std::string(languageCode);
    faces_.clear();
    boldFaces_.clear();
    auto add = [this](std::string_view lang) {
        const auto regular = FontLocator::FindFont(lang, false);
        if (!regular || std::find(faces_.begin(), faces_.end(), *regular) != faces_.end()) return;
        faces_.push_back(*regular);
        boldFaces_.push_back(FontLocator::FindFont(lang, true).value_or(*regular));
    };
    add(languageCode);
    for (const char* lang : kFallbackLanguages) add(lang);
    familyFacesBegin_ = faces_.size();
    for (const char* family : kFallbackFamilies) {
        const auto regular = FontLocator::FindFamily(family, false);
        if (!regular || std::find(faces_.begin(), faces_.end(), *regular) != faces_.end()) continue;
        faces_.push_back(*regular);
        boldFaces_.push_back(FontLocator::FindFamily(family, true).value_or(*regular));
    }
    return true;
}

TTF_Font* TextRenderer::OpenFont(std::size_t faceIndex, int pixelSize) {
    const auto key = std::make_pair(faceIndex, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const auto& path = faceIndex < faces_.size() ? faces_[faceIndex] : boldFaces_[faceIndex - faces_.size()];
    int openSize = pixelSize;
    const std::size_t regularIndex = faceIndex < faces_.size() ? faceIndex : faceIndex - faces_.size();
    if (regularIndex >= familyFacesBegin_ && pixelSize > 1) {
        // The symbol, emoji and right-to-left fonts reach further above and below the baseline than the
        // language's own: set at the size that stays inside the main face's line, a name with an emoji or in
        // Arabic keeps the height of its box.
        TTF_Font* main = OpenFont(faceIndex < faces_.size() ? 0 : faces_.size(), pixelSize);
        if (TTF_Font* probe = main ? TTF_OpenFont(path.c_str(), pixelSize) : nullptr) {
            // Both above and below the baseline: a glyph drawn on the main face's baseline stays in its line.
            double scale = 1.0;
            const int ownUp = TTF_FontAscent(probe), ownDown = -TTF_FontDescent(probe);
            if (ownUp > 0) scale = std::min(scale, static_cast<double>(TTF_FontAscent(main)) / ownUp);
            if (ownDown > 0) scale = std::min(scale, static_cast<double>(-TTF_FontDescent(main)) / ownDown);
            openSize = std::max(1, static_cast<int>(std::floor(pixelSize * scale)));
            TTF_CloseFont(probe);
        }
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), openSize);
    if (!font) Log::Error("text: cannot open font {}: {}", path.string(), TTF_GetError());
    if (font) TTF_SetFontDirection(font, TTF_DIRECTION_LTR);  // fonts rest left to right (PrepareFont)
    fonts_.emplace(key, font);
    return font;
}

std::size_t TextRenderer::FaceFor(char32_t cp, bool bold) {
    const std::size_t offset = bold ? faces_.size() : 0;
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        TTF_Font* probe = OpenFont(offset + i, 16);
        if (probe && TTF_GlyphIsProvided32(probe, cp)) return offset + i;
    }
    FontLocator::Want(cp);  // a font fetched on demand may have it next time
    return offset;  // nothing has it: the main face draws its own missing-glyph mark
}

TTF_Font* TextRenderer::FontFor(char32_t cp, int pixelSize, bool bold) {
    if (faces_.empty()) return nullptr;
    const std::size_t face = FaceFor(cp, bold);
    TTF_Font* font = OpenFont(face, pixelSize);
    // Checked again because FaceFor returns the main face even when no face has the character;
    // here that case gives null.
    return font && TTF_GlyphIsProvided32(font, cp) ? font : nullptr;
}

// A text broken into lines of single-style runs, measured but not rendered.
struct TextRenderer::Shaped {
    struct Run {
        std::string text;
        std::size_t face;
        int pixelSize;
        bool hasColor;
        SDL_Color color;
        // Borrowed from fonts_, and null when the font could not be opened; such a run has no
        // width and is not drawn.
        TTF_Font* font;
        int width;
    };
    struct Line {
        std::vector<Run> runs;
        // The largest ascent among the line's fonts; Render hangs each run from it so that mixed
        // fonts share a baseline.
        int ascent = 0;
        int lineSkip = 0;
        int width = 0;
    };
    std::vector<Line> lines;
    int width = 0;   // widest line
    int height = 0;  // all lines, with the line spacing
};

const TextLayout& TextRenderer::Layout(std::string_view text, const TextStyle& style, int boxWidth) {
    const std::uint64_t hash = HashText(text, style, boxWidth);
    if (auto it = index_.find(hash); it != index_.end()) {
        Entry& e = *it->second;
        if (e.boxWidth == boxWidth && e.text == text && SameStyle(e.style, style)) {
            lru_.splice(lru_.begin(), lru_, it->second);
            if (atlas_)
                for (const TextRun& run : e.layout.runs) atlas_->Touch(run.slot);
            return e.layout;
        }
        Evict(it->second);
    }
    lru_.push_front(Entry{hash, std::string(text), style, boxWidth, {}, 0});
    Entry& e = lru_.front();
    index_[hash] = lru_.begin();
    if (style.bestFit) {
        std::string fitted;
        const TextStyle set = Fit(e.text, style, boxWidth, fitted);
        Build(fitted, set, boxWidth, e.layout);
        e.layout.pixelSize = set.pixelSize;
        e.layout.truncated = fitted.size() != e.text.size();
    } else {
        Build(e.text, style, boxWidth, e.layout);
        e.layout.pixelSize = style.pixelSize;
    }
    ++layoutsBuilt_;
    for (const auto& run : e.layout.runs) e.bytes += static_cast<std::size_t>(run.rect.w) * run.rect.h * 4u;
    bytes_ += e.bytes;
    EvictToFit();
    return lru_.front().layout;
}

// Runs the full line breaking but makes no textures and caches nothing. The width is that of the
// widest line and can exceed `boxWidth`, for instance when wrapping is off.
TextExtent TextRenderer::Measure(std::string_view text, const TextStyle& style, int boxWidth) {
    Shaped shaped;
    Shape(text, style, boxWidth, shaped);
    return {shaped.width, shaped.height, static_cast<int>(shaped.lines.size())};
}

// Tries in turn the asked size, smaller sizes down to the minimum, wrapping at the minimum if
// allowed, and last a shortened text. `fitted` receives the text to build, which differs from the
// input only in that last case.
TextStyle TextRenderer::Fit(std::string_view text, const TextStyle& style, int boxWidth, std::string& fitted) {
    fitted.assign(text);
    TextStyle set = style;
    set.bestFit = false;
    // A height of 0 or less means that only the width limits the text.
    const int boxHeight = style.boxHeight > 0 ? style.boxHeight : std::numeric_limits<int>::max();
    const int largest = std::max(1, style.pixelSize);
    const int smallest = std::clamp(style.minPixelSize, 1, largest);
    // <size=N> runs shrink with the text: their sizes follow sizeScale.
    const auto at = [&](int px) {
        TextStyle t = set;
        t.pixelSize = px;
        // Going from 40 to 30 pixels multiplies the scale by 0.75, so a <size=20> run that was 20
        // pixels becomes 15.
        t.sizeScale = style.sizeScale * static_cast<float>(px) / static_cast<float>(largest);
        return t;
    };
    const auto fits = [&](const TextExtent& e) { return e.width <= boxWidth && e.height <= boxHeight; };

    TextExtent extent = Measure(text, set, boxWidth);
    if (fits(extent) || text.empty()) return set;
    if (smallest < largest) {
        // Widths and heights grow about in proportion with the size, so one guess lands close to the
        // largest size that fits; a few steps down make sure of it.
        double ratio = 1.0;
        if (extent.width > boxWidth) ratio = std::min(ratio, static_cast<double>(boxWidth) / extent.width);
        if (extent.height > boxHeight) {
            // Text 400 high in a box of 100 gives h = 0.25. On one line that means a quarter of
            // the size, but for wrapped lines the square root, 0.5, is the better guess.
            const double h = static_cast<double>(boxHeight) / extent.height;
            // Wrapped lines get fewer as the text shrinks, so height falls with the square of the size.
            ratio = std::min(ratio, style.wrap && extent.lines > 1 ? std::sqrt(h) : h);
        }
        // The upper limit is largest - 1 because the full size has just failed to fit.
        int px = std::clamp(static_cast<int>(std::floor(largest * ratio)), smallest, largest - 1);
        for (;;) {
            TextStyle best = at(px);
            if (fits(Measure(text, best, boxWidth))) {
                // The guess may be one or two sizes short; take them while they still fit.
                for (int up = px + 1; up < largest && up <= px + 2; ++up) {
                    const TextStyle bigger = at(up);
                    if (!fits(Measure(text, bigger, boxWidth))) break;
                    best = bigger;
                }
                return best;
            }
            if (px == smallest) break;
            // Steps down by a sixteenth, at least 1: 64 goes to 60, 20 to 19. Clamping makes the
            // last step land on `smallest`, where the loop ends.
            px = std::max(smallest, px - std::max(1, px / 16));
        }
    }
    set = at(smallest);
    // Wrapping stays on for the shortening below even if the wrapped text is still too tall.
    if (style.overflowWrap && !set.wrap) {
        set.wrap = true;
        if (fits(Measure(text, set, boxWidth))) return set;
    }
    // Even the smallest size does not fit: keep as much of the text as does, then an ellipsis.
    static constexpr std::string_view kEllipsis = "\u2026";
    std::vector<std::size_t> cuts;  // code point boundaries after which the text may be cut
    for (std::size_t i = 0; i < text.size();) {
        NextCodePoint(text, i);
        cuts.push_back(i);
    }
    // Trailing spaces and line breaks are removed so that the ellipsis sits directly after the
    // last word.
    const auto cutAt = [&](std::size_t n) {
        std::string shortened(text.substr(0, n));
        while (!shortened.empty() && (shortened.back() == ' ' || shortened.back() == '\n')) shortened.pop_back();
        return shortened + std::string(kEllipsis);
    };
    // Binary search; the whole text is already known not to fit. If 3 of 6 characters fit, mid = 3
    // raises lo to 3, mid = 4 lowers hi to 4, and cuts[2] ends the third character.
    std::size_t lo = 0, hi = cuts.size();  // cuts[lo - 1] fits (0: nothing but the ellipsis), hi does not
    while (hi - lo > 1) {
        const std::size_t mid = (lo + hi) / 2;
        if (fits(Measure(cutAt(cuts[mid - 1]), set, boxWidth))) lo = mid;
        else hi = mid;
    }
    fitted = cutAt(lo == 0 ? 0 : cuts[lo - 1]);
    return set;
}

void TextRenderer::Build(std::string_view source, const TextStyle& style, int boxWidth, TextLayout& out) {
    out = {};
    Shaped shaped;
    Shape(source, style, boxWidth, shaped);
    Render(shaped, style, boxWidth, out);
}

void TextRenderer::Shape(std::string_view source, const TextStyle& style, int boxWidth, Shaped& out) {
    out = {};
    if (faces_.empty()) return;
    std::string plainText;
    const std::vector<Segment> segments = ParseMarkup(source, style, plainText);
    // A hyphen after the text, outside every segment: the mark a word cut between two letters ends its line with.
    const std::size_t hyphenAt = plainText.size();
    plainText += '-';
    const std::string_view text = plainText;
    const std::size_t mainFace = style.bold ? faces_.size() : 0;
    std::string scratch;
    auto textOf = [&](std::size_t b, std::size_t e) -> const std::string& {
        scratch.assign(text.substr(b, e - b));
        return scratch;
    };
    auto measure = [&](std::size_t face, int px, const std::string& s) {
        TTF_Font* font = OpenFont(face, px);
        if (!font || s.empty()) return 0;
        const bool rtl = PrepareFont(font, ScriptOf(s));
        int w = 0, h = 0;
        TTF_SizeUTF8(font, s.c_str(), &w, &h);
        EndRightToLeft(font, rtl);
        return w;
    };
    // Break the marked-up text into atoms: words split where the font changes, single ideographs, spaces.
    std::vector<Atom> atoms;
    bool fallback = false;  // some character is drawn by another face than its segment's own
    for (const Segment& seg : segments) {
        bool prevBreak = true;
        bool afterOpening = false;  // the last character was an opening bracket
        char32_t prev = 0, beforePrev = 0;  // the two characters before this one in the word
        for (std::size_t i = seg.begin; i < seg.end;) {
            const std::size_t at = i;
            const char32_t cp = NextCodePoint(text, i);
            const std::size_t segFace = seg.bold ? faces_.size() : 0;
            Atom a{Atom::Word, at, i, segFace, seg.pixelSize, seg.hasColor, seg.color, false};
            if (cp == '\r') continue;
            if (cp == '\n' || cp == ' ' || cp == '\t' || cp == 0x3000) {
                a.kind = cp == '\n' ? Atom::Newline : Atom::Space;
                atoms.push_back(a);
                prevBreak = true;
                afterOpening = false;
                prev = beforePrev = 0;
                continue;
            }
            Atom* last = atoms.empty() ? nullptr : &atoms.back();
            // Below U+200C nothing joins what comes before. Joiners and selectors go with the character before
            // them; a skin tone is left out: no font here colours an emoji, and drawn alone it is a swatch.
            if (cp >= 0x200C && JoinsPrevious(cp) && last && last->kind == Atom::Word && last->end == at) {
                if (cp < 0x1F3FB || cp > 0x1F3FF) last->end = i;
                continue;
            }
            a.face = FaceFor(cp, seg.bold);
            fallback = fallback || a.face != segFace;
            const bool anywhere = BreaksAnywhere(cp);
            // After a space the line may break anyway; the rule only keeps a character with the one it follows.
            const bool glued = (afterOpening || NoBreakBefore(cp)) && last && last->kind == Atom::Word && last->end == at;
            // A hyphen between two letters ("Cash-Fragment") is where such a word breaks first.
            const bool afterHyphen =
                (prev == '-' || prev == 0x2010) && HyphenatingLetter(beforePrev) && HyphenatingLetter(cp);
            a.breakBefore = (prevBreak || anywhere || afterHyphen) && !glued;
            if (!a.breakBefore && last && last->kind == Atom::Word && last->end == at && SameRunStyle(*last, a))
                last->end = i;
            else
                atoms.push_back(a);
            // An ideograph is a word of its own, so whatever follows it may start a line.
            prevBreak = anywhere;
            afterOpening = NoBreakAfter(cp);
            beforePrev = prev;
            prev = cp;
        }
    }
    for (Atom& a : atoms)
        if (a.kind != Atom::Newline) a.width = measure(a.face, a.pixelSize, textOf(a.begin, a.end));

    // Greedy line filling.
    std::vector<std::vector<Atom>> lines(1);
    std::vector<bool> wrappedStart(1, false);  // per line: it began where the one before ran out of room
    int x = 0;
    bool afterWrap = false;
    auto hasContent = [&] {
        for (const Atom& a : lines.back())
            if (a.kind == Atom::Word) return true;
        return false;
    };
    auto newLine = [&](bool wrapped) {
        lines.emplace_back();
        wrappedStart.push_back(wrapped);
        x = 0;
        afterWrap = wrapped;
    };
    for (std::size_t i = 0; i < atoms.size();) {
        const Atom& a = atoms[i];
        if (a.kind == Atom::Newline) {
            newLine(false);
            ++i;
            continue;
        }
        if (a.kind == Atom::Space) {
            if (!(afterWrap && lines.back().empty())) {
                lines.back().push_back(a);
                x += a.width;
            }
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        int wordWidth = a.width;
        while (j < atoms.size() && atoms[j].kind == Atom::Word && !atoms[j].breakBefore) wordWidth += atoms[j++].width;
        if (style.wrap && x + wordWidth > boxWidth && hasContent()) newLine(true);
        if (!style.wrap || x + wordWidth <= boxWidth) {
            for (std::size_t k = i; k < j; ++k) lines.back().push_back(atoms[k]);
            x += wordWidth;
            i = j;
            continue;
        }
        // A word wider than the box: cut it between characters.
        for (std::size_t k = i; k < j; ++k) {
            Atom rest = atoms[k];
            while (rest.begin < rest.end) {
                if (x + rest.width <= boxWidth) {
                    lines.back().push_back(rest);
                    x += rest.width;
                    break;
                }
                // A cut between two letters ends its line with a hyphen and, as German and English hyphenation
                // do, keeps two letters before it and three after it when the piece is long enough.
                std::size_t cut = rest.begin, fit = rest.begin;
                int fitWidth = 0;
                bool fitHyphen = false;
                std::vector<std::size_t> bounds;  // the piece's code point ends, last = rest.end
                for (std::size_t b = rest.begin; b < rest.end;) {
                    NextCodePoint(text, b);
                    bounds.push_back(b);
                }
                const int hyphenWidth = measure(rest.face, rest.pixelSize, std::string("-"));
                for (std::size_t n = 0; n + 1 < bounds.size(); ++n) {
                    cut = bounds[n];
                    std::size_t left = n == 0 ? rest.begin : bounds[n - 1], right = cut;
                    const char32_t lastIn = NextCodePoint(text, left), firstOut = NextCodePoint(text, right);
                    const bool hyphen = HyphenatingLetter(lastIn) && HyphenatingLetter(firstOut);
                    const int w = measure(rest.face, rest.pixelSize, textOf(rest.begin, cut)) + (hyphen ? hyphenWidth : 0);
                    if (x + w > boxWidth) break;
                    const std::size_t after = bounds.size() - 1 - n;  // code points left for the next line
                    if (hyphen && bounds.size() >= 5 && (n + 1 < 2 || after < 3)) continue;
                    fit = cut;
                    fitWidth = w;
                    fitHyphen = hyphen;
                }
                if (fit == rest.begin) {
                    if (hasContent()) {
                        newLine(true);
                        continue;
                    }
                    NextCodePoint(text, fit);  // at least one character a line
                    fitWidth = measure(rest.face, rest.pixelSize, textOf(rest.begin, fit));
                    fitHyphen = false;
                }
                Atom head = rest;
                head.end = fit;
                head.width = fitWidth - (fitHyphen ? hyphenWidth : 0);
                lines.back().push_back(head);
                if (fitHyphen) {
                    Atom mark = rest;
                    mark.begin = hyphenAt;
                    mark.end = hyphenAt + 1;
                    mark.width = hyphenWidth;
                    lines.back().push_back(mark);
                }
                rest.begin = fit;
                rest.breakBefore = true;
                rest.width = measure(rest.face, rest.pixelSize, textOf(rest.begin, rest.end));
                newLine(true);
            }
        }
        i = j;
    }

    // Ideographic text should not end a paragraph with a character alone on its line ("ノートパソコ" / "ン"):
    // breaks move back, where the rules allow one, until a two-line paragraph is balanced (its last line no longer
    // than the first) or a longer one's last line holds more than one character.
    const auto widthOf = [](const std::vector<Atom>& line) {
        int w = 0;
        for (const Atom& a : line) w += a.width;
        return w;
    };
    for (std::size_t last = 1; style.wrap && last < lines.size(); ++last) {
        if (!wrappedStart[last] || (last + 1 < lines.size() && wrappedStart[last + 1])) continue;
        std::size_t first = last;
        while (first > 0 && wrappedStart[first]) --first;
        const bool twoLines = last - first == 1;
        for (;;) {
            std::vector<Atom>& before = lines[last - 1];
            std::vector<Atom>& tail = lines[last];
            std::size_t chars = 0;
            for (const Atom& a : tail)
                for (std::size_t k = a.begin; k < a.end; ++chars) NextCodePoint(text, k);
            if (!twoLines && chars > 1) break;
            std::size_t g = before.size();
            while (g > 0 && !(before[g - 1].kind == Atom::Word && before[g - 1].breakBefore)) --g;
            if (g <= 1) break;  // the line before keeps at least its first piece
            --g;
            std::size_t at = before[g].begin;
            if (tail.empty() || !BreaksAnywhere(NextCodePoint(text, at))) break;
            int moved = 0;
            for (std::size_t k = g; k < before.size(); ++k) moved += before[k].width;
            const int tailWidth = widthOf(tail) + moved, beforeWidth = widthOf(before) - moved;
            if (tailWidth > boxWidth || (twoLines && tailWidth > beforeWidth)) break;
            tail.insert(tail.begin(), before.begin() + static_cast<std::ptrdiff_t>(g), before.end());
            before.resize(g);
            if (!twoLines) break;
        }
    }

    // Merge each line into runs of one style and measure them as they will be drawn. A text with right-to-left
    // letters has its runs put in display order per line; shaping turns the letters inside each run.
    // Right-to-left letters come only from the fallback faces (no language of the game writes them), so a text
    // its own face draws whole is left to right and costs nothing more.
    int firstStrong = -1;
    bool hasRightToLeft = false;
    if (fallback) {
        firstStrong = FirstStrongDirection(text);
        for (std::size_t i = 0; i < text.size() && !hasRightToLeft;) hasRightToLeft = RightToLeft(NextCodePoint(text, i));
    }
    const bool paragraphRtl = firstStrong == 1;
    for (auto& line : lines) {
        while (!line.empty() && line.back().kind == Atom::Space) line.pop_back();
        Shaped::Line& shapedLine = out.lines.emplace_back();
        for (const Atom& a : line) {
            Shaped::Run* last = shapedLine.runs.empty() ? nullptr : &shapedLine.runs.back();
            if (last && last->face == a.face && last->pixelSize == a.pixelSize && last->hasColor == a.hasColor &&
                (!a.hasColor || std::memcmp(&last->color, &a.color, sizeof a.color) == 0)) {
                last->text.append(text.substr(a.begin, a.end - a.begin));
            } else {
                shapedLine.runs.push_back({std::string(text.substr(a.begin, a.end - a.begin)), a.face, a.pixelSize,
                                           a.hasColor, a.color, OpenFont(a.face, a.pixelSize), 0});
            }
        }
        if (hasRightToLeft) ToVisualOrder(shapedLine.runs, paragraphRtl);
        for (auto& run : shapedLine.runs) {
            if (!run.font) continue;
            shapedLine.ascent = std::max(shapedLine.ascent, TTF_FontAscent(run.font));
            shapedLine.lineSkip = std::max(shapedLine.lineSkip, TTF_FontLineSkip(run.font));
            run.width = measure(run.face, run.pixelSize, run.text);
            shapedLine.width += run.width;
        }
        if (shapedLine.lineSkip == 0)
            if (TTF_Font* base = OpenFont(mainFace, style.pixelSize)) shapedLine.lineSkip = TTF_FontLineSkip(base);
        out.width = std::max(out.width, shapedLine.width);
        out.height += static_cast<int>(std::lround(shapedLine.lineSkip * style.lineSpacing));
    }
}

void TextRenderer::Render(const Shaped& shaped, const TextStyle& style, int boxWidth, TextLayout& out) {
    int top = 0;
    for (const Shaped::Line& line : shaped.lines) {
        int lx = 0;
        if (style.alignX == TextAlignX::Center) lx = (boxWidth - line.width) / 2;
        if (style.alignX == TextAlignX::Right) lx = boxWidth - line.width;
        for (const Shaped::Run& p : line.runs) {
            if (!p.font) continue;
            const bool blank = p.text.find_first_not_of(" \t") == std::string::npos;
            if (!blank) {
                const bool rtl = PrepareFont(p.font, ScriptOf(p.text));
                SDL_Surface* surface = TTF_RenderUTF8_Blended(p.font, p.text.c_str(), SDL_Color{255, 255, 255, 255});
                EndRightToLeft(p.font, rtl);
                if (surface) {
                    TextRun run;
                    run.src = SDL_Rect{0, 0, surface->w, surface->h};
                    if (atlas_ && atlas_->Place(surface, run.slot)) {
                        atlas_->Touch(run.slot);
                        run.texture = run.slot.texture;
                        run.src = run.slot.rect;
                    } else {
                        run.texture = SDL_CreateTextureFromSurface(renderer_, surface);
                    }
                    run.rect = SDL_Rect{lx, top + line.ascent - TTF_FontAscent(p.font), surface->w, surface->h};
                    run.hasColor = p.hasColor;
                    run.color = p.color;
                    run.font = p.font;
                    run.text = p.text;
                    SDL_FreeSurface(surface);
                    if (run.texture) {
                        if (!run.slot.Placed()) SDL_SetTextureBlendMode(run.texture, SDL_BLENDMODE_BLEND);
                        out.width = std::max(out.width, run.rect.x + run.rect.w);
                        out.runs.push_back(std::move(run));
                    }
                } else {
                    Log::Error("text: cannot render \"{}\": {}", p.text, TTF_GetError());
                }
            }
            lx += p.width;
        }
        out.width = std::max(out.width, line.width);
        top += static_cast<int>(std::lround(line.lineSkip * style.lineSpacing));
    }
    out.height = top;
}

void TextRenderer::Draw(std::string_view text, const TextStyle& style, const SDL_FRect& box, SDL_Color color,
                        float alpha, double angle, SDL_FPoint pivot, float scale) {
    if (alpha <= 0 || text.empty() || scale <= 0) return;
    const TextLayout& layout = Layout(text, style, static_cast<int>(std::lround(box.w / scale)));
    float oy = box.y;
    const float height = static_cast<float>(layout.height) * scale;
    if (style.alignY == TextAlignY::Middle) oy += (box.h - height) * 0.5f;
    if (style.alignY == TextAlignY::Bottom) oy += box.h - height;
    for (const TextRun& run : layout.runs) {
        const SDL_Color c = run.hasColor ? run.color : color;
        const float a = std::clamp(alpha * static_cast<float>(c.a) / 255.0f, 0.0f, 1.0f);
        if (batch_) {
            DrawRun(run, SDL_Color{c.r, c.g, c.b, static_cast<Uint8>(std::lround(a * 255.0f))}, box, oy, angle, pivot,
                    scale);
            continue;
        }
        SDL_SetTextureColorMod(run.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(run.texture, static_cast<Uint8>(std::lround(a * 255.0f)));
        const SDL_FRect dest{box.x + static_cast<float>(run.rect.x) * scale, oy + static_cast<float>(run.rect.y) * scale,
                             static_cast<float>(run.rect.w) * scale, static_cast<float>(run.rect.h) * scale};
        if (angle == 0) {
            SDL_RenderCopyF(renderer_, run.texture, &run.src, &dest);
        } else {
            const SDL_FPoint center{box.x + pivot.x - dest.x, box.y + pivot.y - dest.y};
            SDL_RenderCopyExF(renderer_, run.texture, &run.src, &dest, angle, &center, SDL_FLIP_NONE);
        }
    }
}

void TextRenderer::DrawRun(const TextRun& run, SDL_Color color, const SDL_FRect& box, float oy, double angle,
                           SDL_FPoint pivot, float scale) {
    SDL_FRect dest{box.x + static_cast<float>(run.rect.x) * scale, oy + static_cast<float>(run.rect.y) * scale,
                   static_cast<float>(run.rect.w) * scale, static_cast<float>(run.rect.h) * scale};
    // A run's own texture samples the nearest texel; the atlas samples linearly. Upright and unscaled, the
    // nearest texel of each pixel is the one a copy placed at the rounded corner puts there (half a pixel
    // rounds down, as nearest sampling does), and there linear sampling reads exact texels: the same pixels.
    if (run.slot.Placed() && angle == 0 && scale == 1) {
        dest.x = std::ceil(dest.x - 0.5f);
        dest.y = std::ceil(dest.y - 0.5f);
    }
    if (angle == 0) {
        batch_->AddQuad(run.texture, SDL_BLENDMODE_BLEND, run.src, dest, color);
    } else {
        const SDL_FPoint center{box.x + pivot.x - dest.x, box.y + pivot.y - dest.y};
        batch_->AddTurnedQuad(run.texture, SDL_BLENDMODE_BLEND, run.src, dest, color, angle, center);
    }
}

}  // namespace engine

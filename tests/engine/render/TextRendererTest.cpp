#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>
#include <string>

#include "engine/render/TextRenderer.h"

namespace {

struct SoftwareTarget {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 400, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~SoftwareTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Pixels whose alpha is not zero after drawing on a cleared transparent target.
    int InkedPixels() const {
        int count = 0;
        const auto* px = static_cast<const Uint32*>(surface->pixels);
        for (int i = 0; i < surface->w * surface->h; ++i) count += (px[i] >> 24) != 0;
        return count;
    }
    void ClearTransparent() {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
};

char32_t Decode(const std::string& s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return cp;
}

engine::TextStyle Style(int px, bool wrap = true) {
    engine::TextStyle s;
    s.pixelSize = px;
    s.wrap = wrap;
    return s;
}

}  // namespace

TEST(TextRenderer, EveryLanguageRendersWithoutMissingGlyphs) {
    struct Case {
        const char* code;
        const char* sample;
    };
    // Each sample mixes the language's script with digits and the in-game money mark, as the game's texts do.
    for (const Case c : {Case{"en", "Collect 1,250 coins!"}, Case{"ja", "ビンゴカードを集めよう 25"},
                         Case{"ko", "빙고 카드를 모으세요 25"}, Case{"hi", "बिंगो कार्ड इकट्ठा करें 25"},
                         Case{"ru", "Соберите карточки бинго 25"}, Case{"pt-BR", "Colete cartões de bingo: ação 25"},
                         Case{"de", "Sammle Bingokarten – größer 25"}, Case{"fr", "Récupérez vos cartes ÉTÉ 25"},
                         Case{"zh-TW", "收集賓果卡片 25"}}) {
        SoftwareTarget target;
        engine::TextRenderer text(target.renderer);
        std::string error;
        ASSERT_TRUE(text.SetLanguage(c.code, &error)) << c.code << ": " << error;
        const auto& layout = text.Layout(c.sample, Style(28), 2000);
        ASSERT_FALSE(layout.runs.empty()) << c.code;
        std::string drawn;
        for (const auto& run : layout.runs) {
            ASSERT_NE(run.font, nullptr) << c.code;
            for (std::size_t i = 0; i < run.text.size();) {
                const char32_t cp = Decode(run.text, i);
                if (cp == ' ') continue;
                EXPECT_TRUE(TTF_GlyphIsProvided32(run.font, cp))
                    << c.code << ": U+" << std::hex << static_cast<unsigned>(cp) << " would draw as a box";
            }
            drawn += run.text;
        }
        // Every character of the sample ends up in some run.
        std::string withoutSpaces(c.sample), drawnWithoutSpaces = drawn;
        std::erase(withoutSpaces, ' ');
        std::erase(drawnWithoutSpaces, ' ');
        EXPECT_EQ(drawnWithoutSpaces, withoutSpaces) << c.code;

        target.ClearTransparent();
        text.Draw(c.sample, Style(28), SDL_FRect{0, 0, 400, 200}, SDL_Color{255, 255, 255, 255}, 1.0f);
        EXPECT_GT(target.InkedPixels(), 100) << c.code;
    }
}

TEST(TextRenderer, HindiIsShapedIntoConjuncts) {
    SoftwareTarget target;
    engine::TextRenderer text(target.renderer);
    ASSERT_TRUE(text.SetLanguage("hi"));
    // क्षि shaped is one conjunct with a vowel sign; unshaped it would be four separate glyphs side by side.
    const int joined = text.Layout("क्षि", Style(40), 1000).width;
    int separate = 0;
    for (const char* part : {"क", "्", "ष", "ि"}) separate += text.Layout(part, Style(40), 1000).width;
    EXPECT_GT(joined, 0);
    EXPECT_LT(joined, separate * 3 / 4);
}

TEST(TextRenderer, WrapsAtTheBoxWidthAndAligns) {
    SoftwareTarget target;
    engine::TextRenderer text(target.renderer);
    ASSERT_TRUE(text.SetLanguage("en"));
    const std::string sentence = "The quick brown fox jumps over the lazy dog again and again";
    const auto& one = text.Layout(sentence, Style(24, false), 200);
    const int singleHeight = text.Layout("Hg", Style(24), 200).height;
    EXPECT_EQ(one.height, singleHeight) << "without wrapping the text stays on one line";
    EXPECT_GT(one.width, 200);

    const auto& wrapped = text.Layout(sentence, Style(24), 200);
    EXPECT_GE(wrapped.height, 3 * singleHeight);
    for (const auto& run : wrapped.runs) EXPECT_LE(run.rect.x + run.rect.w, 200) << run.text;

    // A word longer than the box is cut rather than overflowing.
    const auto& longWord = text.Layout("Supercalifragilisticexpialidocious", Style(24), 120);
    for (const auto& run : longWord.runs) EXPECT_LE(run.rect.x + run.rect.w, 120) << run.text;
    EXPECT_GT(longWord.runs.size(), 1u);

    engine::TextStyle centred = Style(24);
    centred.alignX = engine::TextAlignX::Center;
    const auto& mid = text.Layout("Hi", centred, 300);
    ASSERT_EQ(mid.runs.size(), 1u);
    const int leftGap = mid.runs[0].rect.x, rightGap = 300 - (mid.runs[0].rect.x + mid.runs[0].rect.w);
    EXPECT_NEAR(leftGap, rightGap, 2);
}

TEST(TextRenderer, IdeographsWrapWithoutSpaces) {
    SoftwareTarget target;
    engine::TextRenderer text(target.renderer);
    ASSERT_TRUE(text.SetLanguage("zh-TW"));
    const auto& layout = text.Layout("收集賓果卡片收集賓果卡片收集賓果卡片", Style(30), 100);
    std::set<int> lineTops;
    for (const auto& run : layout.runs) {
        EXPECT_LE(run.rect.x + run.rect.w, 100);
        lineTops.insert(run.rect.y);
    }
    EXPECT_GE(lineTops.size(), 5u);
}

// Japanese and Chinese lines never start with closing punctuation, a small kana or the prolonged sound mark, and
// never end with an opening bracket, at whatever width the text wraps.
TEST(TextRenderer, IdeographicLinesKeepPunctuationAndSmallKanaWithTheirNeighbours) {
    SoftwareTarget target;
    engine::TextRenderer text(target.renderer);
    struct Case {
        const char* language;
        const char* text;
    };
    const std::u32string noStart = U"、。，．！？）」』】ーァィゥェォッャュョぁぃぅぇぉっゃゅょ々";
    const std::u32string noEnd = U"「『（【";
    for (const Case c : {Case{"ja", "スマートフォンとキャッシュのかけらとコーヒーメーカーとドライヤー"},
                         Case{"ja", "「ビンゴ」を遊ぼう。カードを集めよう！「賞品」をもらおう。"},
                         Case{"zh-TW", "每次轉動消耗五點能量，每天可獲得一百點能量。（所有碎片每九天重置一次。）"}}) {
        ASSERT_TRUE(text.SetLanguage(c.language)) << c.language;
        const int em = text.Layout("あ", Style(30, false), 1000).width;
        for (int chars = 3; chars <= 9; ++chars) {
            const int width = em * chars + em / 2;
            const auto& layout = text.Layout(c.text, Style(30), width);
            std::map<int, std::string> lines;  // by line top, the line's text left to right
            std::vector<std::pair<int, const engine::TextRun*>> order;
            for (const auto& run : layout.runs) order.emplace_back(run.rect.x, &run);
            std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& [x, run] : order) lines[run->rect.y] += run->text;
            ASSERT_GE(lines.size(), 2u) << c.text << " at " << chars << " characters a line";
            for (const auto& [top, line] : lines) {
                std::u32string cps;
                for (std::size_t i = 0; i < line.size();) cps += Decode(line, i);
                ASSERT_FALSE(cps.empty());
                EXPECT_EQ(noStart.find(cps.front()), std::u32string::npos)
                    << c.language << " at " << chars << " a line: \"" << line << "\" starts with a character that may not";
                EXPECT_EQ(noEnd.find(cps.back()), std::u32string::npos)
                    << c.language << " at " << chars << " a line: \"" << line << "\" ends with an opening bracket";
            }
        }
    }
}

// A word wider than its box breaks after its own hyphen first; a word without one is cut between two letters
// with a hyphen at the line's end, keeping two letters before the cut and three after it. Every line fits.
TEST(TextRenderer, LongWordsBreakAfterTheirHyphenOrWithOne) {
    SoftwareTarget target;
    engine::TextRenderer text(target.renderer);
    ASSERT_TRUE(text.SetLanguage("de"));
    struct Case {
        const char* text;
        std::vector<std::string> lines;  // empty: only the general rules below
    };
    const Case cases[] = {
        {"Cash-Fragment", {"Cash-", "Fragment"}},
        {"Bargeld-Fragment", {"Bargeld-", "Fragment"}},
        {"Haartrockner", {}},
        {"Kaffeemaschine", {}},
    };
    const auto linesOf = [](const engine::TextLayout& layout) {
        std::map<int, std::string> byTop;
        std::vector<std::pair<int, const engine::TextRun*>> order;
        for (const auto& run : layout.runs) order.emplace_back(run.rect.x, &run);
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [x, run] : order) byTop[run->rect.y] += run->text;
        std::vector<std::string> out;
        for (const auto& [top, line] : byTop) out.push_back(line);
        return out;
    };
    for (const Case& c : cases) {
        const int whole = text.Layout(c.text, Style(36, false), 2000).width;
        const int width = whole * 2 / 3;  // the word does not fit, its halves do
        const auto& layout = text.Layout(c.text, Style(36), width);
        const auto lines = linesOf(layout);
        for (const auto& run : layout.runs) EXPECT_LE(run.rect.x + run.rect.w, width) << c.text;
        if (!c.lines.empty()) {
            EXPECT_EQ(lines, c.lines) << c.text;
            continue;
        }
        ASSERT_GE(lines.size(), 2u) << c.text;
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            EXPECT_GE(line.size(), 3u) << c.text << ": \"" << line << "\" is too short a piece";
            if (i + 1 < lines.size()) {
                ASSERT_EQ(line.back(), '-') << c.text << ": \"" << line << "\" is cut without a hyphen";
                joined += line.substr(0, line.size() - 1);
            } else {
                joined += line;
            }
        }
        EXPECT_EQ(joined, c.text) << "the hyphen is added, no letter is lost";
    }
    // A hyphen that is no word break: a minus sign keeps its number.
    EXPECT_EQ(linesOf(text.Layout("Konto -1.234", Style(36), text.Layout("Konto -1.234", Style(36, false), 2000).width - 4)),
              (std::vector<std::string>{"Konto", "-1.234"}));
}

// A Japanese name one character too long for its line is not left with that character alone: a two-line name
// is balanced (no longer second line than first, one character apart at most), and a longer text only takes one
// more character down, keeping its other lines full.
TEST(TextRenderer, IdeographicTextLeavesNoCharacterAloneOnItsLastLine) {
    SoftwareTarget target;
    engine::TextRenderer text(target.renderer);
    ASSERT_TRUE(text.SetLanguage("ja"));
    const int em = text.Layout("あ", Style(36, false), 1000).width;
    const auto lineLengths = [](const engine::TextLayout& layout) {
        std::map<int, std::size_t> byTop;
        for (const auto& run : layout.runs)
            for (std::size_t i = 0; i < run.text.size();) {
                Decode(run.text, i);
                ++byTop[run.rect.y];
            }
        std::vector<std::size_t> out;
        for (const auto& [top, n] : byTop) out.push_back(n);
        return out;
    };
    struct Case {
        const char* text;
        int charsALine;
        std::vector<std::size_t> lines;
    };
    const Case cases[] = {
        {"ノートパソコン", 6, {4, 3}},
        {"タブレット端末", 6, {4, 3}},
        {"賓果賓果賓果賓果賓果賓果賓果賓果賓果卡", 6, {6, 6, 5, 2}},
        {"ゲーム機", 6, {4}},
    };
    for (const Case& c : cases) {
        const int width = em * c.charsALine + em / 2;
        const auto& layout = text.Layout(c.text, Style(36), width);
        for (const auto& run : layout.runs) EXPECT_LE(run.rect.x + run.rect.w, width) << c.text;
        EXPECT_EQ(lineLengths(layout), c.lines) << c.text;
    }
}

TEST(TextRenderer, SizeAndColourRuns) {
    SoftwareTarget target;
    engine::TextRenderer text(target.renderer);
    ASSERT_TRUE(text.SetLanguage("en"));
    const auto& layout = text.Layout("Win <size=60>500</size> <color=#ff0000>gold</color> <b>now</b> <size=x>", Style(30), 2000);
    ASSERT_GE(layout.runs.size(), 3u);
    const auto find = [&](const std::string& t) -> const engine::TextRun* {
        for (const auto& r : layout.runs)
            if (r.text.find(t) != std::string::npos) return &r;
        return nullptr;
    };
    const auto* small = find("Win");
    const auto* big = find("500");
    const auto* red = find("gold");
    ASSERT_TRUE(small && big && red);
    EXPECT_GT(big->rect.h, small->rect.h * 3 / 2);
    EXPECT_TRUE(red->hasColor);
    EXPECT_EQ(red->color.r, 255);
    EXPECT_EQ(red->color.g, 0);
    EXPECT_FALSE(small->hasColor);
    // Runs of different sizes share a baseline: the small run sits lower than the big one's top.
    EXPECT_GT(small->rect.y, big->rect.y);
    const auto* bold = find("now");
    ASSERT_TRUE(bold);
    EXPECT_NE(bold->font, small->font);
    // A malformed tag is text, not markup; with rich text off every tag is text.
    EXPECT_NE(find("<size=x>"), nullptr);
    engine::TextStyle plain = Style(30);
    plain.richText = false;
    const auto& literal = text.Layout("<b>x</b>", plain, 2000);
    ASSERT_EQ(literal.runs.size(), 1u);
    EXPECT_EQ(literal.runs[0].text, "<b>x</b>");
}

TEST(TextRenderer, AWarmCacheBuildsNothing) {
    SoftwareTarget target;
    engine::TextRenderer text(target.renderer);
    ASSERT_TRUE(text.SetLanguage("en"));
    const SDL_FRect box{0, 0, 300, 100};
    text.Draw("Score 100", Style(24), box, SDL_Color{255, 255, 0, 255}, 1);
    const auto built = text.LayoutsBuilt();
    // Colour and opacity are applied at draw time, so a colour animation reuses the layout.
    text.Draw("Score 100", Style(24), box, SDL_Color{0, 255, 0, 255}, 0.5f);
    text.Draw("Score 100", Style(24), box, SDL_Color{0, 255, 0, 255}, 1);
    EXPECT_EQ(text.LayoutsBuilt(), built);
    text.Draw("Score 101", Style(24), box, SDL_Color{0, 255, 0, 255}, 1);
    EXPECT_EQ(text.LayoutsBuilt(), built + 1);
}

TEST(TextRenderer, UnknownLanguageFallsBackOrFailsClearly) {
    SoftwareTarget target;
    engine::TextRenderer text(target.renderer);
    std::string error;
    // Nothing is drawn before a language is chosen, and nothing crashes.
    EXPECT_TRUE(text.Layout("abc", Style(20), 100).runs.empty());
    if (!text.SetLanguage("xx-nonexistent", &error)) {
        EXPECT_NE(error.find("xx-nonexistent"), std::string::npos);
    }
}

TEST(TextRenderer, BestFitShrinksToTheLargestSizeThatFitsThenCutsWithAnEllipsis) {
    SoftwareTarget target;
    engine::TextRenderer text(target.renderer);
    ASSERT_TRUE(text.SetLanguage("en"));
    const auto fit = [](int px, int minPx, int boxHeight, bool wrap = false, bool overflowWrap = false) {
        engine::TextStyle s = Style(px, wrap);
        s.bestFit = true;
        s.minPixelSize = minPx;
        s.boxHeight = boxHeight;
        s.overflowWrap = overflowWrap;
        return s;
    };
    const auto fits = [](const engine::TextLayout& l, int w, int h) {
        for (const auto& run : l.runs)
            if (run.rect.x < 0 || run.rect.x + run.rect.w > w) return false;
        return l.width <= w && l.height <= h;
    };
    const std::string balance = "9,876,543.210 VX";

    // Fits as it is: the authored size.
    EXPECT_EQ(text.Layout("12", fit(36, 16, 80), 150).pixelSize, 36);
    // Too wide: the largest size whose line fits, and one size up would not.
    const auto& shrunk = text.Layout(balance, fit(36, 8, 80), 150);
    EXPECT_LT(shrunk.pixelSize, 36);
    EXPECT_TRUE(fits(shrunk, 150, 80));
    EXPECT_FALSE(shrunk.truncated);
    EXPECT_GT(text.Measure(balance, Style(shrunk.pixelSize + 1, false), 150).width, 150);
    // A wrapping text shrinks until its lines fit the box's height.
    const std::string tip = "Choose 1, 2 or 4 cards and tap Play! Choose 1, 2 or 4 cards and tap Play!";
    const auto& tall = text.Layout(tip, fit(40, 10, 90, true), 300);
    EXPECT_LT(tall.pixelSize, 40);
    EXPECT_TRUE(fits(tall, 300, 90));
    // Not even the smallest size fits: the text is cut with an ellipsis and still fits.
    const auto& cut = text.Layout(balance, fit(36, 30, 80), 100);
    EXPECT_EQ(cut.pixelSize, 30);
    EXPECT_TRUE(cut.truncated);
    EXPECT_TRUE(fits(cut, 100, 80));
    ASSERT_FALSE(cut.runs.empty());
    EXPECT_NE(cut.runs.back().text.find("\u2026"), std::string::npos);
    // Wrapping at the smallest size comes before the ellipsis when the text may take two lines.
    const auto& two = text.Layout("CONTACTEZ-NOUS MAINTENANT", fit(34, 28, 90, false, true), 260);
    EXPECT_FALSE(two.truncated);
    EXPECT_TRUE(fits(two, 260, 90));
    EXPECT_GT(two.height, text.Layout("Hg", Style(28), 260).height) << "two lines";
}

TEST(TextRenderer, AnUnchangedBestFitTextIsLaidOutOnce) {
    SoftwareTarget target;
    engine::TextRenderer text(target.renderer);
    ASSERT_TRUE(text.SetLanguage("en"));
    engine::TextStyle s = Style(36, false);
    s.bestFit = true;
    s.minPixelSize = 12;
    s.boxHeight = 80;
    text.Layout("9,876,543.210 VX", s, 150);
    const auto built = text.LayoutsBuilt();
    for (int frame = 0; frame < 100; ++frame) text.Layout("9,876,543.210 VX", s, 150);
    EXPECT_EQ(text.LayoutsBuilt(), built);
    s.boxHeight = 40;  // a box of another height is fitted anew
    text.Layout("9,876,543.210 VX", s, 150);
    EXPECT_EQ(text.LayoutsBuilt(), built + 1);
}

// Names players type come in any script: Arabic and Hebrew, emoji and signs take fallback fonts in every
// game language, and no character of them is drawn as a missing-glyph box.
TEST(TextRenderer, NamesInOtherScriptsAndEmojiDrawWithoutMissingGlyphs) {
    const char* names[] = {"Anna 🌸", "محمد علي", "שרה כהן", "Jo ❤️ 2", "Léa 😀👍", "李小龍 ★", "Дима ♛", "Ali علي 7"};
    for (const char* language : {"en", "ja", "hi"}) {
        SoftwareTarget target;
        engine::TextRenderer text(target.renderer);
        ASSERT_TRUE(text.SetLanguage(language));
        for (const char* name : names) {
            SCOPED_TRACE(std::string(language) + " " + name);
            const auto& layout = text.Layout(name, Style(28), 2000);
            ASSERT_FALSE(layout.runs.empty());
            for (const auto& run : layout.runs) {
                for (std::size_t i = 0; i < run.text.size();) {
                    const char32_t cp = Decode(run.text, i);
                    if (cp == ' ' || cp == 0xFE0F) continue;  // a space; the emoji presentation selector
                    EXPECT_TRUE(TTF_GlyphIsProvided32(run.font, cp))
                        << "U+" << std::hex << static_cast<unsigned>(cp) << " would draw as a box";
                }
            }
            target.ClearTransparent();
            text.Draw(name, Style(28), SDL_FRect{0, 0, 400, 200}, SDL_Color{255, 255, 255, 255}, 1.0f);
            EXPECT_GT(target.InkedPixels(), 100);
        }
    }
}

// Right-to-left words are laid out from the right: the runs of a line are put in display order, and the
// letters of an Arabic run are shaped right to left.
TEST(TextRenderer, RightToLeftTextIsLaidOutInDisplayOrder) {
    SoftwareTarget target;
    engine::TextRenderer text(target.renderer);
    ASSERT_TRUE(text.SetLanguage("en"));
    struct Case {
        const char* text;
        std::vector<std::string> shown;  // the runs' texts from left to right, spaces left out
    };
    const Case cases[] = {
        {"Anna محمد علي", {"Anna", "علي", "محمد"}},
        {"محمد علي", {"علي", "محمد"}},
        {"علي Anna", {"Anna", "علي"}},
        {"שרה כהן 7", {"7", "כהן", "שרה"}},
        {"Jo Kim", {"Jo Kim"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto& layout = text.Layout(c.text, Style(28), 2000);
        std::vector<std::pair<int, std::string>> runs;
        for (const auto& run : layout.runs)
            if (run.text.find_first_not_of(' ') != std::string::npos) {
                std::string t = run.text;
                while (!t.empty() && t.back() == ' ') t.pop_back();
                while (!t.empty() && t.front() == ' ') t.erase(0, 1);
                runs.emplace_back(run.rect.x, t);
            }
        std::sort(runs.begin(), runs.end());
        std::vector<std::string> shown;
        for (const auto& [x, t] : runs) shown.push_back(t);
        EXPECT_EQ(shown, c.shown);
    }

    // Alef does not join the beh after it: shaped right to left the tall alef stands right of the beh.
    const auto& layout = text.Layout("اب", Style(60), 1000);
    ASSERT_EQ(layout.runs.size(), 1u);
    target.ClearTransparent();
    text.Draw("اب", Style(60), SDL_FRect{0, 0, 400, 200}, SDL_Color{255, 255, 255, 255}, 1.0f);
    const auto* px = static_cast<const Uint32*>(target.surface->pixels);
    int tallestColumn = 0, tallest = 0;
    for (int x = 0; x < layout.width; ++x) {
        int inked = 0;
        for (int y = 0; y < target.surface->h; ++y) inked += (px[y * target.surface->w + x] >> 24) > 128;
        if (inked > tallest) tallest = inked, tallestColumn = x;
    }
    EXPECT_GT(tallestColumn, layout.width / 2) << "the alef is drawn on the right";
}

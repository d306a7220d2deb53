#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/SpriteAtlas.h"

namespace engine {

class DrawBatch;

// Horizontal placement of text lines inside their rectangle.
enum class TextAlignX { Left, Center, Right };
// Vertical placement of the text block inside its rectangle.
enum class TextAlignY { Top, Middle, Bottom };

// How a text is set, in drawable pixels.
struct TextStyle {
    int pixelSize = 32;  // the base font size; <size=N> runs scale with it
    float sizeScale = 1;  // pixels per unit a <size=N> run is multiplied by
    bool bold = false;
    bool richText = true;  // read <size>, <color> and <b> tags
    bool wrap = true;  // wrap at the rectangle's width; otherwise break only at '\n'
    float lineSpacing = 1;
    TextAlignX alignX = TextAlignX::Left;
    TextAlignY alignY = TextAlignY::Top;
    // Best fit: the text is set at the largest size from pixelSize down to minPixelSize that fits a box of
    // boxWidth x boxHeight; what does not fit even then is wrapped (overflowWrap) and cut with an ellipsis.
    bool bestFit = false;
    int minPixelSize = 1;
    int boxHeight = 0;
    bool overflowWrap = false;  // at the smallest size, wrap before cutting (a text that may take two lines)
};

// The size of a text as it would be drawn, without drawing it.
struct TextExtent {
    int width = 0;   // widest line
    int height = 0;  // all lines
    int lines = 0;
};

// One piece of a laid-out text: a single-font, single-size run with its texture.
struct TextRun {
    SDL_Texture* texture = nullptr;
    SDL_Rect src{};    // its pixels within `texture` (a page of the atlas holds many)
    AtlasSlot slot;    // its place in the atlas, when it is there
    SDL_Rect rect{};  // relative to the text block's top-left corner
    SDL_Color color{255, 255, 255, 255};  // from a <color> run; white means the text's own colour
    bool hasColor = false;
    TTF_Font* font = nullptr;
    std::string text;
};

// A laid-out text block, valid until the next Layout call on the same renderer.
struct TextLayout {
    std::vector<TextRun> runs;
    int width = 0;   // widest line
    int height = 0;  // all lines
    int pixelSize = 0;       // the base size it was set at (smaller than asked for after a best fit)
    bool truncated = false;  // cut with an ellipsis to fit its box
};

// Sets and draws UTF-8 texts with SDL_ttf (HarfBuzz shaping), fonts found by FontLocator. Understands
// <size=N>, <color=#RRGGBB[AA]> and <b> runs. Layouts and their textures are cached by text, size, style and
// width, least recently used first out; colour and alpha are applied when drawing, so they do not split the cache.
class TextRenderer : private SpriteAtlas::Client {
public:
    explicit TextRenderer(SDL_Renderer* renderer, std::size_t maxBytes = 48u << 20);
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;
    ~TextRenderer();

    // Picks the fonts for a language code ("en", "ja", "hi", ...); false with a reason when no installed font
    // covers it. Characters the main font lacks fall back to the fonts of other languages.
    bool SetLanguage(std::string_view languageCode, std::string* error = nullptr);
    const std::string& Language() const { return language_; }

    // Lays out a text for a box `boxWidth` pixels wide (wrapping when the style asks; fitted to boxWidth x
    // style.boxHeight when the style asks for a best fit). Cached: an unchanged text costs one lookup.
    const TextLayout& Layout(std::string_view text, const TextStyle& style, int boxWidth);
    // Measures a text set as `style` says for a box `boxWidth` pixels wide, without rendering it (no best fit).
    TextExtent Measure(std::string_view text, const TextStyle& style, int boxWidth);
    // The style a best-fit text is drawn with in a box (its size, wrapping) and the text itself, which ends in
    // an ellipsis when even the smallest size does not fit. Measures only; nothing is cached or rendered.
    TextStyle Fit(std::string_view text, const TextStyle& style, int boxWidth, std::string& fitted);

    // Draws a text inside `box` (drawable pixels) with a colour and opacity, rotated by `angle` degrees about
    // `pivot` (relative to the box) when not 0. With `scale` other than 1 the text is set for a box 1 / scale
    // as large and its raster scaled as it is drawn (a size that changes every frame reuses a near raster).
    void Draw(std::string_view text, const TextStyle& style, const SDL_FRect& box, SDL_Color color, float alpha,
              double angle = 0, SDL_FPoint pivot = {0, 0}, float scale = 1);

    // The font that renders `codePoint` in the current language (nullptr when none does), at a pixel size.
    TTF_Font* FontFor(char32_t codePoint, int pixelSize, bool bold = false);

    void Clear();
    // Puts the runs of texts set from now on into `atlas` (none: each run its own texture); drops every text.
    void UseAtlas(SpriteAtlas* atlas);
    // Draws through `batch` (none: each run copied on its own) until changed; the batch's clip is the caller's.
    void SetBatch(DrawBatch* batch) { batch_ = batch; }
    std::size_t Bytes() const { return bytes_; }
    // Changes the byte budget; the least recently drawn texts over it go at once.
    void SetMaxBytes(std::size_t maxBytes) {
        maxBytes_ = maxBytes;
        EvictToFit();
    }
    // Layouts built so far; a warm cache builds none.
    std::uint64_t LayoutsBuilt() const { return layoutsBuilt_; }

private:
    struct Entry {
        std::uint64_t hash;
        std::string text;
        TextStyle style;
        int boxWidth;
        TextLayout layout;
        std::size_t bytes;
    };

    TTF_Font* OpenFont(std::size_t faceIndex, int pixelSize);
    std::size_t FaceFor(char32_t cp, bool bold);
    struct Shaped;
    void Shape(std::string_view text, const TextStyle& style, int boxWidth, Shaped& out);
    void Render(const Shaped& shaped, const TextStyle& style, int boxWidth, TextLayout& out);
    void Build(std::string_view text, const TextStyle& style, int boxWidth, TextLayout& out);
    // Hands one run of a text Draw places to the batch.
    void DrawRun(const TextRun& run, SDL_Color color, const SDL_FRect& box, float oy, double angle, SDL_FPoint pivot,
                 float scale);
    void Evict(std::list<Entry>::iterator it);
    // Drops every text with a stale run on an atlas page the atlas needs room on.
    void EvictStale(int page) override;
    void EvictToFit();

    SDL_Renderer* renderer_;
    SpriteAtlas* atlas_ = nullptr;
    DrawBatch* batch_ = nullptr;
    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
    std::uint64_t layoutsBuilt_ = 0;
    std::string language_;
    std::vector<std::filesystem::path> faces_;      // regular faces, main one first
    std::vector<std::filesystem::path> boldFaces_;  // bold faces in the same order (indices offset by faces_.size())
    std::size_t familyFacesBegin_ = 0;  // the first face that is not a language's (symbols, emoji, Arabic, Hebrew)
    std::map<std::pair<std::size_t, int>, TTF_Font*> fonts_;
    std::list<Entry> lru_;
    std::unordered_map<std::uint64_t, std::list<Entry>::iterator> index_;
};

}  // namespace engine

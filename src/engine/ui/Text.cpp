/*
 * Keeps a label's string and style and turns them into styled spans on demand. The setters store a
 * value and raise a dirty flag; the cached list is rebuilt when the spans are next asked for, and
 * the plain text is joined from that same list. The rich-text parser scans the string once, with a
 * stack of sizes, a stack of colours and a depth count for bold, and opens a new span where the
 * resulting style differs from the last.
 */
#include "engine/ui/Text.h"

#include <charconv>
#include <cmath>

namespace engine::ui {

void Text::SetText(std::string text) {
    // Setting an equal text leaves the cached spans valid, so it costs no parse.
    if (text == text_) return;
    text_ = std::move(text);
    spansDirty_ = true;
}

void Text::AssignText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    spansDirty_ = true;
}

void Text::SetFontSize(float size) {
    fontSize_ = size;
    spansDirty_ = true;
}

void Text::SetBold(bool bold) {
    bold_ = bold;
    spansDirty_ = true;
}

void Text::SetRichText(bool on) {
    richText_ = on;
    spansDirty_ = true;
}

// The reference is to the cache, whose contents are replaced by the first call after a change.
const std::vector<TextSpan>& Text::Spans() const {
    if (spansDirty_) {
        if (richText_) {
            spans_ = ParseRichText(text_, fontSize_, bold_);
        } else {
            spans_.clear();
            // An empty text gives an empty list, not one empty span.
            if (!text_.empty()) spans_.push_back({text_, fontSize_, bold_, std::nullopt});
        }
        spansDirty_ = false;
    }
    return spans_;
}

std::string Text::PlainText() const {
    std::string out;
    for (const auto& s : Spans()) out += s.text;
    return out;
}

namespace {

std::optional<float> ParseNumber(std::string_view s) {
    float value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The number must fill the whole string: "12px" fails because parsing stops at 'p'. Zero,
    // negative and infinite sizes fail too.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value) || value <= 0) return std::nullopt;
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> ParseHexColor(std::string_view s) {
    // Seven characters are '#' and three pairs; nine add alpha. "#FF8000" gives 1, 128/255, 0, and
    // alpha keeps its preset 1.
    if (s.size() != 7 && s.size() != 9) return std::nullopt;
    if (s[0] != '#') return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        const int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

std::vector<TextSpan> Text::ParseRichText(std::string_view text, float baseSize, bool baseBold) {
    std::vector<TextSpan> out;
    std::vector<float> sizes;
    std::vector<Color> colors;
    int boldDepth = 0;
    std::string current;

    auto style = [&]() {
        TextSpan s;
        s.fontSize = sizes.empty() ? baseSize : sizes.back();
        s.bold = baseBold || boldDepth > 0;
        if (!colors.empty()) s.color = colors.back();
        return s;
    };
    auto flush = [&]() {
        if (current.empty()) return;
        TextSpan s = style();
        // Equal neighbours are merged: "a<b></b>b" ends as one span "ab".
        if (!out.empty() && out.back().fontSize == s.fontSize && out.back().bold == s.bold &&
            out.back().color == s.color) {
            out.back().text += current;
        } else {
            s.text = std::move(current);
            out.push_back(std::move(s));
        }
        current.clear();
    };

    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                if (tag.starts_with("size=")) {
                    if (auto n = ParseNumber(tag.substr(5))) {
                        // Flushed before the push, so characters already gathered keep the old
                        // style.
                        flush();
                        sizes.push_back(*n);
                    } else {
                        handled = false;
                    }
                } else if (tag == "/size" && !sizes.empty()) {
                    flush();
                    sizes.pop_back();
                } else if (tag.starts_with("color=")) {
                    if (auto c = ParseHexColor(tag.substr(6))) {
                        flush();
                        colors.push_back(*c);
                    } else {
                        handled = false;
                    }
                } else if (tag == "/color" && !colors.empty()) {
                    flush();
                    colors.pop_back();
                } else if (tag == "b") {
                    flush();
                    ++boldDepth;
                } else if (tag == "/b" && boldDepth > 0) {
                    flush();
                    --boldDepth;
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // After an unhandled tag only its '<' is taken as text and scanning resumes at the next
        // character, so "<<b>x" gives a literal "<" and then a bold "x".
        current += text[i];
        ++i;
    }
    flush();
    return out;
}

}  // namespace engine::ui

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine::ui {

// Where a text block sits in its rectangle.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// A piece of a text with one size and style, from the rich-text tags <size=N>, <color=#RRGGBB[AA]> and <b>.
struct TextSpan {
    std::string text;
    float fontSize = 0;
    bool bold = false;
    std::optional<Color> color;  // none: the text's own colour
    bool operator==(const TextSpan&) const = default;
};

// A string drawn in the view's rectangle.
class Text : public CopyableComponent<Text, Graphic> {
public:
    std::string_view TypeName() const override { return "Text"; }

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    // The same from characters held elsewhere, into the text's own storage (no allocation once it has held
    // a text as long): for a label rewritten every frame, such as an amount counting up.
    void AssignText(std::string_view text);

    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    bool Bold() const { return bold_; }
    void SetBold(bool bold);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    // Wrap lines at the rectangle's width; otherwise lines break only at '\n'.
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }
    // Read <size>, <color> and <b> tags; off, the text is shown as it stands.
    bool RichText() const { return richText_; }
    void SetRichText(bool on);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
    // Best fit: the text is drawn at the largest size from FontSize() down to MinFontSize() that fits the
    // rectangle; a text that does not fit even then wraps (when OverflowWrap) and is cut with an ellipsis.
    // For labels whose text varies (amounts, counts, translated captions).
    bool BestFit() const { return bestFit_; }
    void SetBestFit(bool on) { bestFit_ = on; }
    float MinFontSize() const { return minFontSize_; }
    void SetMinFontSize(float size) { minFontSize_ = size; }
    bool OverflowWrap() const { return overflowWrap_; }
    void SetOverflowWrap(bool on) { overflowWrap_ = on; }

    // The text cut into spans by its tags (parsed when the text or style changes, not when drawn).
    const std::vector<TextSpan>& Spans() const;
    // The text without its tags.
    std::string PlainText() const;

    // Splits rich text into spans; unknown or malformed tags stay as literal text.
    static std::vector<TextSpan> ParseRichText(std::string_view text, float baseSize, bool baseBold);

private:
    std::string text_;
    float fontSize_ = 32;
    bool bold_ = false;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    bool richText_ = true;
    float lineSpacing_ = 1;
    bool bestFit_ = false;
    float minFontSize_ = 36;
    bool overflowWrap_ = false;
    mutable std::vector<TextSpan> spans_;
    mutable bool spansDirty_ = true;
};

}  // namespace engine::ui

/*
 * Edits a string at its end and mirrors it into a Text and an optional placeholder view. A single
 * file-wide pointer holds the focused box, and BeginEdit ends the previous box's edit before
 * taking it over. Type and Backspace go through Changed, which refreshes the views and then runs
 * the handlers; SetText refreshes only.
 */
#include "engine/ui/TextInput.h"

#include <algorithm>

#include "engine/ui/Text.h"
#include "engine/ui/View.h"

namespace engine::ui {
namespace {
TextInput* gFocused = nullptr;

// Bytes of the first `count` code points.
std::size_t PrefixBytes(std::string_view utf8, std::size_t count) {
    std::size_t i = 0, seen = 0;
    while (i < utf8.size()) {
        // Bytes of the form 10xxxxxx continue a code point, so the cut falls only before a lead
        // byte. For a two-byte letter followed by "a", a count of 1 gives 2.
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
            if (seen == count) return i;
            ++seen;
        }
        ++i;
    }
    return utf8.size();
}
}  // namespace

// Members are listed by hand: a new setting must be added here or copies will lose it.
TextInput::TextInput(const TextInput& other)
    : CopyableComponent(other),
      text_(other.text_),
      editable_(other.editable_),
      characterLimit_(other.characterLimit_),
      textPath_(other.textPath_),
      placeholderPath_(other.placeholderPath_) {}

TextInput::~TextInput() {
    // Clears the focus without running the end-of-edit handlers.
    if (gFocused == this) gFocused = nullptr;
}

TextInput* TextInput::Focused() { return gFocused; }

std::size_t TextInput::CodePoints(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void TextInput::SetText(std::string text) {
    if (characterLimit_ > 0) text.resize(PrefixBytes(text, static_cast<std::size_t>(characterLimit_)));
    if (text == text_) return;
    text_ = std::move(text);
    Refresh();
}

void TextInput::SetEditable(bool on) {
    // Set before EndEdit, so that a handler calling BeginEdit on this box is refused.
    editable_ = on;
    if (!on && editing_) EndEdit();
}

void TextInput::SetCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    // Cuts the present text to the new limit without running the change handlers.
    SetText(text_);
}

void TextInput::SetTextPath(std::string path) {
    textPath_ = std::move(path);
    Refresh();
}

void TextInput::SetPlaceholderPath(std::string path) {
    placeholderPath_ = std::move(path);
    Refresh();
}

bool TextInput::BeginEdit() {
    if (!editable_ || !Enabled() || !Attached() || !Owner().ActiveInHierarchy()) return false;
    if (gFocused && gFocused != this) gFocused->EndEdit();
    gFocused = this;
    editing_ = true;
    return true;
}

void TextInput::Type(std::string_view utf8) {
    if (!editing_ || utf8.empty()) return;
    std::string add(utf8);
    if (characterLimit_ > 0) {
        const std::size_t have = CodePoints(text_);
        // The comparison keeps the unsigned subtraction from wrapping. With limit 5 and 3 held,
        // typing "abcd" adds "ab".
        const std::size_t room = have >= static_cast<std::size_t>(characterLimit_)
                                     ? 0
                                     : static_cast<std::size_t>(characterLimit_) - have;
        add.resize(PrefixBytes(add, room));
    }
    if (add.empty()) return;
    text_ += add;
    Changed();
}

void TextInput::Backspace() {
    if (!editing_ || text_.empty()) return;
    std::size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    text_.resize(i);
    Changed();
}

void TextInput::EndEdit() {
    if (!editing_) return;
    // State is cleared before the handlers run, so a nested EndEdit returns at once.
    editing_ = false;
    if (gFocused == this) gFocused = nullptr;
    // Handlers and text are copied first, so a handler may add or remove handlers or set new text.
    // One removed during the run is still called this time.
    std::vector<Handler> run;
    for (const auto& e : endEdit_) run.push_back(e.fn);
    const std::string text = text_;
    for (auto& fn : run)
        if (fn) fn(text);
}

void TextInput::OnDeactivated() {
    // A hidden box cannot keep the keyboard.
    if (editing_) EndEdit();
}

TextInput::HandlerId TextInput::AddOnEndEdit(Handler handler) {
    // Both handler lists draw from one counter, so an id from one never matches an entry in the
    // other.
    const HandlerId id = nextId_++;
    endEdit_.push_back({id, std::move(handler)});
    return id;
}

bool TextInput::RemoveOnEndEdit(HandlerId id) {
    return std::erase_if(endEdit_, [id](const Entry& e) { return e.id == id; }) > 0;
}

TextInput::HandlerId TextInput::AddOnChanged(Handler handler) {
    const HandlerId id = nextId_++;
    changed_.push_back({id, std::move(handler)});
    return id;
}

bool TextInput::RemoveOnChanged(HandlerId id) {
    return std::erase_if(changed_, [id](const Entry& e) { return e.id == id; }) > 0;
}

void TextInput::Changed() {
    Refresh();
    std::vector<Handler> run;
    for (const auto& e : changed_) run.push_back(e.fn);
    const std::string text = text_;
    for (auto& fn : run)
        if (fn) fn(text);
}

void TextInput::Refresh() {
    // Before attachment there is no owner to search; OnAttach calls this again.
    if (!Attached()) return;
    View* shown = textPath_.empty() ? &Owner() : Owner().Find(textPath_);
    if (shown)
        if (auto* t = shown->Get<Text>()) t->SetText(text_);
    if (!placeholderPath_.empty())
        if (View* p = Owner().Find(placeholderPath_)) p->SetActive(text_.empty());
}

}  // namespace engine::ui

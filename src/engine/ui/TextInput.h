#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Component.h"

namespace engine::ui {

// A one-line text box the player types into. A tap focuses it; typing goes to the focused box; the edit
// ends (and the end-of-edit handlers run) on Enter, on a tap elsewhere or on EndEdit.
class TextInput : public CopyableComponent<TextInput> {
public:
    using Handler = std::function<void(const std::string&)>;
    using HandlerId = std::uint64_t;

    TextInput() = default;
    // A copy keeps the settings and text but none of the handlers, and is not focused.
    TextInput(const TextInput& other);
    ~TextInput() override;

    std::string_view TypeName() const override { return "TextInput"; }

    const std::string& GetText() const { return text_; }
    // Replaces the text (cut to the character limit) without running handlers.
    void SetText(std::string text);
    // Off: the text can be read but not changed by the player.
    bool Editable() const { return editable_; }
    void SetEditable(bool on);
    // Most characters (Unicode code points) the text may hold; 0 means no limit.
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);

    // The Text child (path below this view) that shows the text; "" when the view's own Text shows it.
    const std::string& TextPath() const { return textPath_; }
    void SetTextPath(std::string path);
    // The child shown instead while the text is empty; "" for none.
    const std::string& PlaceholderPath() const { return placeholderPath_; }
    void SetPlaceholderPath(std::string path);

    // Starts editing; refused (false) when not editable or not active.
    bool BeginEdit();
    bool Editing() const { return editing_; }
    // Adds typed UTF-8 text at the end, as far as the limit allows; ignored unless editing.
    void Type(std::string_view utf8);
    // Removes the last character; ignored unless editing.
    void Backspace();
    // Ends editing and runs the end-of-edit handlers with the text.
    void EndEdit();

    HandlerId AddOnEndEdit(Handler handler);
    bool RemoveOnEndEdit(HandlerId id);
    HandlerId AddOnChanged(Handler handler);
    bool RemoveOnChanged(HandlerId id);

    // The text box being typed into, if any.
    static TextInput* Focused();

    // Number of code points in UTF-8 text.
    static std::size_t CodePoints(std::string_view utf8);

protected:
    void OnAttach() override { Refresh(); }
    void OnDeactivated() override;

private:
    struct Entry {
        HandlerId id;
        Handler fn;
    };
    void Refresh();
    void Changed();
    std::string text_;
    bool editable_ = true;
    int characterLimit_ = 0;
    std::string textPath_;
    std::string placeholderPath_;
    bool editing_ = false;
    std::vector<Entry> endEdit_;
    std::vector<Entry> changed_;
    HandlerId nextId_ = 1;
};

}  // namespace engine::ui

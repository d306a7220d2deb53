#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Component.h"

namespace engine::ui {

// A choice among text options. The chosen option's text is shown in a caption Text child; tapping the
// drop-down opens its list (the renderer draws it) and a second tap on an option picks it.
class Dropdown : public CopyableComponent<Dropdown> {
public:
    using Handler = std::function<void(int)>;
    using HandlerId = std::uint64_t;

    Dropdown() = default;
    // A copy keeps the options and value but none of the handlers, and is closed.
    Dropdown(const Dropdown& other);

    std::string_view TypeName() const override { return "Dropdown"; }

    const std::vector<std::string>& Options() const { return options_; }
    // Replaces the options; the value is clamped to them.
    void SetOptions(std::vector<std::string> options);
    void AddOption(std::string option);
    void ClearOptions();

    // Index of the chosen option (0 when there are none).
    int Value() const { return value_; }
    // Chooses an option (clamped) and tells the handlers when it changed.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    // The chosen option's text ("" when there are none).
    std::string CaptionText() const;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }

    // The Text child (path below this view) that shows the chosen option; "" for the view's own Text.
    const std::string& CaptionPath() const { return captionPath_; }
    void SetCaptionPath(std::string path);

    // The option list is open (between a tap on the drop-down and the choice).
    bool Expanded() const { return expanded_; }
    void SetExpanded(bool open) { expanded_ = open; }

    HandlerId AddOnChanged(Handler handler);
    bool RemoveOnChanged(HandlerId id);

protected:
    void OnAttach() override { RefreshShownValue(); }
    void OnDeactivated() override { expanded_ = false; }

private:
    void RefreshShownValue();
    struct Entry {
        HandlerId id;
        Handler fn;
    };
    std::vector<std::string> options_;
    int value_ = 0;
    bool interactable_ = true;
    bool expanded_ = false;
    std::string captionPath_;
    std::vector<Entry> handlers_;
    HandlerId nextId_ = 1;
};

}  // namespace engine::ui

#pragma once

namespace Out_Module {

// A panel with localised texts.
class ILanguage {
public:
    virtual ~ILanguage() = default;

    // Fills in the panel's localised texts; called once, right after the panel is first created.
    virtual void SetContent() = 0;
};

}  // namespace Out_Module

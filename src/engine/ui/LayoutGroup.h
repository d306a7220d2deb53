#pragma once

#include "engine/ui/Component.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// Space kept free inside a layout group's rectangle.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const Padding&) const = default;
};

// Marks a child that a layout group leaves where it is.
class LayoutElement : public CopyableComponent<LayoutElement> {
public:
    std::string_view TypeName() const override { return "LayoutElement"; }
    bool IgnoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool ignore);

private:
    bool ignoreLayout_ = false;
};

// Places the active children of its view in a row or a column, each at its own size, in sibling order.
// It lays out again only when something changed (children added, removed, reordered, shown, hidden or
// resized, or a setting changed), on the next per-frame update or on LayoutNow.
class LayoutGroup : public Component {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing);
    const Padding& GetPadding() const { return padding_; }
    void SetPadding(Padding padding);
    // Where the row or column sits inside the padded rectangle.
    TextAnchor ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment);
    // Resize the group's own rectangle along its axis to hold its children (a list inside a scroll view).
    bool FitContent() const { return fitContent_; }
    void SetFitContent(bool on);
    // Lay the children out from the last to the first.
    bool Reverse() const { return reverse_; }
    void SetReverse(bool on);

    bool Dirty() const { return dirty_; }
    void MarkDirty() { dirty_ = true; }
    // Lays the children out now if anything changed; true when it did.
    bool LayoutIfDirty();
    // Lays the children out now.
    void LayoutNow();
    // Layout passes done so far (for tests and benchmarks).
    unsigned Passes() const { return passes_; }

protected:
    explicit LayoutGroup(bool horizontal) : horizontal_(horizontal) {}
    LayoutGroup(const LayoutGroup&) = default;
    void OnAttach() override;
    void OnActivated() override { dirty_ = true; }

private:
    bool horizontal_;
    float spacing_ = 0;
    Padding padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    bool fitContent_ = false;
    bool reverse_ = false;
    bool dirty_ = true;
    unsigned passes_ = 0;
};

// Children side by side from left to right.
class HorizontalLayoutGroup : public CopyableComponent<HorizontalLayoutGroup, LayoutGroup> {
public:
    HorizontalLayoutGroup() : CopyableComponent(true) {}
    std::string_view TypeName() const override { return "HorizontalLayout"; }
};

// Children one under the other from top to bottom.
class VerticalLayoutGroup : public CopyableComponent<VerticalLayoutGroup, LayoutGroup> {
public:
    VerticalLayoutGroup() : CopyableComponent(false) {}
    std::string_view TypeName() const override { return "VerticalLayout"; }
};

}  // namespace engine::ui

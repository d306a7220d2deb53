/*
 * Places child views along one axis from their own sizes. Setters and attaching only raise a dirty
 * flag; LayoutIfDirty or a direct LayoutNow does the work later, so several changes cost one pass.
 * A pass measures the children that take part, may resize the group's view, then walks the
 * children again with a cursor. LayoutElement reports to the parent view, because its flag changes
 * the parent's layout.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/View.h"

namespace engine::ui {

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (ignoreLayout_ == ignore) return;
    ignoreLayout_ = ignore;
    if (Attached() && Owner().Parent()) Owner().Parent()->MarkLayoutDirty();
}

void LayoutGroup::SetSpacing(float spacing) {
    if (spacing_ != spacing) dirty_ = true;
    spacing_ = spacing;
}

void LayoutGroup::SetPadding(Padding padding) {
    if (!(padding_ == padding)) dirty_ = true;
    padding_ = padding;
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    if (childAlignment_ != alignment) dirty_ = true;
    childAlignment_ = alignment;
}

void LayoutGroup::SetFitContent(bool on) {
    if (fitContent_ != on) dirty_ = true;
    fitContent_ = on;
}

void LayoutGroup::SetReverse(bool on) {
    if (reverse_ != on) dirty_ = true;
    reverse_ = on;
}

void LayoutGroup::OnAttach() { dirty_ = true; }

bool LayoutGroup::LayoutIfDirty() {
    if (!dirty_) return false;
    LayoutNow();
    return true;
}

namespace {
// The ignore flag counts only while the LayoutElement is enabled; disabling that component puts
// the child back into the layout.
bool TakesPart(const View& child) {
    if (!child.ActiveSelf()) return false;
    if (auto* e = child.Get<LayoutElement>(); e && e->Enabled() && e->IgnoreLayout()) return false;
    return true;
}
// 0, 0.5 or 1 for the column (left, centre, right) and the row (top, middle, bottom) of an alignment.
float ColumnFraction(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) / 2.0f; }
// Both helpers need the enum numbered row by row from the top left: value 5 gives column 5 % 3 =
// 2, so 1, and row 5 / 3 = 1, so 0.5.
float RowFraction(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) / 2.0f; }
}  // namespace

void LayoutGroup::LayoutNow() {
    if (!Attached()) return;
    View& self = Owner();
    const auto children = self.Children();
    const std::size_t count = children.size();

    float total = 0;
    int placed = 0;
    for (const auto& c : children) {
        if (!TakesPart(*c)) continue;
        const Vec2 s = c->Size();
        total += horizontal_ ? s.x : s.y;
        ++placed;
    }
    // Gaps lie only between children: three of width 20 with spacing 5 total 70.
    if (placed > 1) total += spacing_ * static_cast<float>(placed - 1);

    if (fitContent_) {
        if (horizontal_)
            self.SetWidth(total + padding_.left + padding_.right);
        else
            self.SetHeight(total + padding_.top + padding_.bottom);
    }

    // Read after the resize above, so the edges already match the new size.
    const Rect r = self.LocalRect();
    const float left = r.x + padding_.left;
    const float right = r.x + r.width - padding_.right;
    const float bottom = r.y + padding_.bottom;
    const float top = r.y + r.height - padding_.top;
    const float col = ColumnFraction(childAlignment_);
    const float row = RowFraction(childAlignment_);

    // With y up, a column starts at its top edge and moves down. A total of 70 in a width of 100,
    // centred, starts 15 from the left.
    float cursor = horizontal_ ? left + (right - left - total) * col : top - (top - bottom - total) * row;
    for (std::size_t k = 0; k < count; ++k) {
        View& c = *children[reverse_ ? count - 1 - k : k];
        if (!TakesPart(c)) continue;
        const Vec2 s = c.Size();
        const Vec2 p = c.Pivot();
        Vec2 pos;
        if (horizontal_) {
            // The cursor is the child's left edge, while the position set is its pivot's.
            pos.x = cursor + p.x * s.x;
            const float childTop = top - (top - bottom - s.y) * row;
            pos.y = childTop - (1 - p.y) * s.y;
            cursor += s.x + spacing_;
        } else {
            pos.y = cursor - (1 - p.y) * s.y;
            const float childLeft = left + (right - left - s.x) * col;
            pos.x = childLeft + p.x * s.x;
            cursor -= s.y + spacing_;
        }
        c.SetLocalPosition(pos);
    }
    // Cleared last, so a mark raised on this group during the pass is dropped too.
    dirty_ = false;
    ++passes_;
}

}  // namespace engine::ui

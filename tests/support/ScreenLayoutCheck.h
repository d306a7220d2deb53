#pragma once

// Layout checks of a shown screen, for any panel's tests:
//   CheckScreenLayout  pieces of a screen that partly cover one another, and buttons or texts that leave the canvas;
//   CheckTextsFit      texts whose drawn pixels fall outside their rectangle, that are cut with "…", or that are
//                      drawn smaller than a player can read (software rendering);
//   CheckNoBlankImages shown images with no sprite that draw a plain white box (a sprite that was never found).
// Both return what is wrong in words, one line per problem; an empty list means the screen is sound.
//
//   const auto problems = vxtest::CheckScreenLayout({menuRoot, mainRoot}, canvas.Root());
//   EXPECT_TRUE(problems.empty()) << vxtest::Lines(problems);

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/SoftwareTarget.h"
#include "engine/render/ViewRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"

namespace vxtest {

using LayoutProblems = std::vector<std::string>;

// The smallest size, in canvas units (the canvas is 1080 wide), a text a player reads may be drawn at: about
// 12 sp on a phone held upright.
inline constexpr float kMinReadableTextSize = 36.0f;

// The problems one a line, for a failure message.
inline std::string Lines(const LayoutProblems& problems) {
    std::string out;
    for (const auto& p : problems) out += "\n  " + p;
    return out;
}

struct LayoutCheckOptions {
    // Names of views allowed to lie partly over a sibling (a badge hanging over a corner on purpose).
    std::vector<std::string> mayOverlap;
    // How far (canvas units) two boxes may run into each other before it counts: anti-aliased edges, shadows.
    float tolerance = 1.0f;
};

namespace layoutcheck {

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty = true;
    void Add(const Box& b) {
        if (b.empty) return;
        if (empty) {
            *this = b;
            return;
        }
        x0 = std::min(x0, b.x0);
        y0 = std::min(y0, b.y0);
        x1 = std::max(x1, b.x1);
        y1 = std::max(y1, b.y1);
    }
    bool Contains(const Box& b, float tolerance) const {
        return b.x0 >= x0 - tolerance && b.y0 >= y0 - tolerance && b.x1 <= x1 + tolerance && b.y1 <= y1 + tolerance;
    }
    // The part of this box inside `clip` (empty when none is).
    Box Within(const Box& clip) const {
        if (empty || clip.empty) return *this;
        Box b{std::max(x0, clip.x0), std::max(y0, clip.y0), std::min(x1, clip.x1), std::min(y1, clip.y1), false};
        if (b.x1 <= b.x0 || b.y1 <= b.y0) b.empty = true;
        return b;
    }
    bool Overlaps(const Box& b, float tolerance) const {
        return std::min(x1, b.x1) - std::max(x0, b.x0) > tolerance && std::min(y1, b.y1) - std::max(y0, b.y0) > tolerance;
    }
    std::string Describe() const {
        char buf[96];
        std::snprintf(buf, sizeof buf, "[%.0f, %.0f]-[%.0f, %.0f]", x0, y0, x1, y1);
        return buf;
    }
};

// The view's own rectangle in canvas units.
inline Box OwnBox(const engine::ui::View& v) {
    engine::ui::Vec2 c[4];
    v.WorldCorners(c);
    Box b{c[0].x, c[0].y, c[0].x, c[0].y, false};
    for (const auto& p : c) b.Add(Box{p.x, p.y, p.x, p.y, false});
    return b;
}

// True when the view shows something or takes presses itself.
inline bool Draws(const engine::ui::View& v) {
    if (v.Get<engine::ui::Button>()) return true;
    if (const auto* t = v.Get<engine::ui::Text>(); t && t->Enabled() && !t->GetText().empty() && t->GetColor().a > 0)
        return true;
    if (const auto* i = v.Get<engine::ui::Image>(); i && i->Enabled() && i->GetColor().a > 0) return true;
    return false;
}

// A button or a text with something to read: what players press and read.
inline bool PressedOrRead(const engine::ui::View& v) {
    if (v.Get<engine::ui::Button>()) return true;
    const auto* t = v.Get<engine::ui::Text>();
    return t && t->Enabled() && !t->GetText().empty();
}

// One piece of a screen that the layout places as a whole (a top bar, a column of buttons, a card preview):
// the rectangles of every shown view in it that draws.
struct Group {
    const engine::ui::View* view;
    std::vector<std::pair<const engine::ui::View*, Box>> rects;
};

// What a view's descendants are cut to: the box of the nearest masking view, or `clip` (empty for none).
inline Box ChildClip(const engine::ui::View& v, const Box& clip) {
    if (const auto* m = v.Get<engine::ui::RectMask>(); m && m->Enabled()) {
        const Box cut = clip.empty ? OwnBox(v) : OwnBox(v).Within(clip);
        // A mask that shows nothing (an empty bar's fill, a mask scrolled out of its parent's) hides all
        // below it; an empty box here would read as no mask at all.
        return cut.empty ? Box{0, 0, 0, 0, false} : cut;
    }
    return clip;
}

// Views scrolled out of a mask are not seen; those partly in it count by their visible part.
inline void CollectRects(const engine::ui::View& v, Group& g, const Box& clip = {}) {
    if (!v.ActiveInHierarchy()) return;
    if (Draws(v)) {
        const Box b = OwnBox(v).Within(clip);
        if (!b.empty) g.rects.emplace_back(&v, b);
    }
    const Box inner = ChildClip(v, clip);
    for (const auto& child : v.Children()) CollectRects(*child, g, inner);
}

inline bool Allowed(const engine::ui::View& v, const LayoutCheckOptions& o) {
    return std::find(o.mayOverlap.begin(), o.mayOverlap.end(), v.Name()) != o.mayOverlap.end();
}

// Partial overlap of two rectangles: they share area and neither holds the other (a plate under its caption,
// a background under everything is layering, not a fault).
inline bool PartlyOverlap(const Box& a, const Box& b, float tolerance) {
    return a.Overlaps(b, tolerance) && !a.Contains(b, tolerance) && !b.Contains(a, tolerance);
}

inline void CheckGroups(const std::vector<Group>& groups, const LayoutCheckOptions& o, LayoutProblems& out) {
    for (std::size_t i = 0; i < groups.size(); ++i)
        for (std::size_t j = i + 1; j < groups.size(); ++j)
            for (const auto& [va, a] : groups[i].rects)
                for (const auto& [vb, b] : groups[j].rects) {
                    if (Allowed(*va, o) || Allowed(*vb, o) || !PartlyOverlap(a, b, o.tolerance)) continue;
                    out.push_back(va->Path() + " " + a.Describe() + " overlaps " + vb->Path() + " " + b.Describe());
                }
}

// Sibling buttons and texts, anywhere in the tree; and buttons and texts that leave the canvas.
inline void CheckTree(const engine::ui::View& v, const Box& canvas, const LayoutCheckOptions& o, LayoutProblems& out,
                      const Box& clip = {}) {
    if (!v.ActiveInHierarchy()) return;
    const Box seen = OwnBox(v).Within(clip);
    if (!seen.empty && PressedOrRead(v) && !canvas.Contains(seen, o.tolerance))
        out.push_back(v.Path() + " " + seen.Describe() + " leaves the canvas " + canvas.Describe());
    std::vector<const engine::ui::View*> pieces;
    for (const auto& child : v.Children())
        if (child->ActiveInHierarchy() && PressedOrRead(*child) && !Allowed(*child, o)) pieces.push_back(child.get());
    for (std::size_t i = 0; i < pieces.size(); ++i)
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            const Box a = OwnBox(*pieces[i]).Within(ChildClip(v, clip)), b = OwnBox(*pieces[j]).Within(ChildClip(v, clip));
            if (a.empty || b.empty) continue;
            if (PartlyOverlap(a, b, o.tolerance))
                out.push_back(pieces[i]->Path() + " " + a.Describe() + " overlaps " + pieces[j]->Path() + " " +
                              b.Describe());
        }
    const Box inner = ChildClip(v, clip);
    for (const auto& child : v.Children()) CheckTree(*child, canvas, o, out, inner);
}

}  // namespace layoutcheck

// Checks the shown views under `roots` (the panels on screen) on the canvas under `canvasRoot`:
//  - each child of a root is one piece of the screen (a bar, a column, a button, a preview); no drawn rectangle of
//    one piece may partly overlap a drawn rectangle of another, across all the roots (panels drawn over each
//    other). A rectangle that holds another whole is layering (a background, a plate under a caption) and passes;
//  - anywhere in the tree, two sibling buttons or texts may not partly overlap;
//  - no button or text may leave the canvas.
inline LayoutProblems CheckScreenLayout(const std::vector<const engine::ui::View*>& roots,
                                        const engine::ui::View& canvasRoot, const LayoutCheckOptions& options = {}) {
    LayoutProblems out;
    const layoutcheck::Box canvas = layoutcheck::OwnBox(canvasRoot);
    std::vector<layoutcheck::Group> groups;
    for (const auto* root : roots) {
        if (!root || !root->ActiveInHierarchy()) continue;
        for (const auto& child : root->Children()) {
            layoutcheck::Group g{child.get(), {}};
            layoutcheck::CollectRects(*child, g);
            if (!g.rects.empty()) groups.push_back(std::move(g));
        }
    }
    layoutcheck::CheckGroups(groups, options, out);
    for (const auto* root : roots)
        if (root && root->ActiveInHierarchy()) layoutcheck::CheckTree(*root, canvas, options, out);
    return out;
}

// Draws the tree under `root` in software at `pixelWidth` x `pixelHeight` with the fonts of `language` and lists
// every text whose drawn pixels leave its rectangle by more than `tolerancePixels`, every text cut with "…", and
// every text drawn (after best fit and scaling) below `minTextSize` canvas units.
inline LayoutProblems CheckTextsFit(const engine::ui::View& root, int pixelWidth, int pixelHeight,
                                    std::string_view language, float tolerancePixels = 1.0f,
                                    float minTextSize = kMinReadableTextSize) {
    LayoutProblems out;
    engine::SoftwareTarget target(pixelWidth, pixelHeight);
    std::string error;
    if (!target.Renderer().SetLanguage(language, &error)) return {error};
    const float unitsPerPixel = 1080.0f / static_cast<float>(pixelWidth);
    target.Renderer().SetTextProbe([&](const engine::ui::Text& text, const SDL_FRect& box, const SDL_FRect& drawn,
                                       const engine::TextLayout& layout) {
        std::string shown = text.GetText();
        std::replace(shown.begin(), shown.end(), '\n', ' ');
        const std::string who = text.Owner().Path() + " \"" + shown + "\"";
        char buf[160];
        // Half a pixel of rounding in the drawn size is not a smaller text.
        if ((static_cast<float>(layout.pixelSize) + 0.5f) * unitsPerPixel < minTextSize) {
            std::snprintf(buf, sizeof buf, " drawn at %.0f units, under %.0f", layout.pixelSize * unitsPerPixel,
                          minTextSize);
            out.push_back(who + buf);
        }
        if (layout.truncated) out.push_back(who + " is cut with an ellipsis");
        const float t = tolerancePixels;
        if (drawn.x >= box.x - t && drawn.y >= box.y - t && drawn.x + drawn.w <= box.x + box.w + t &&
            drawn.y + drawn.h <= box.y + box.h + t)
            return;
        std::snprintf(buf, sizeof buf, " spills out: box %.0fx%.0f px, drawn %.0fx%.0f px at (%+.0f, %+.0f)", box.w, box.h,
                      drawn.w, drawn.h, drawn.x - box.x, drawn.y - box.y);
        out.push_back(who + buf);
    });
    target.Renderer().Render(root);
    return out;
}

namespace layoutcheck {

// True for a shown picture drawn as a plate or frame that other pieces stand on ("plate", "window", "panel",
// "card", "frame" in its sprite's name), not a button and not a full-screen page.
inline bool IsPlate(const engine::ui::View& v, const Box& canvas) {
    if (!v.ActiveInHierarchy() || v.Get<engine::ui::Button>()) return false;
    const auto* image = v.Get<engine::ui::Image>();
    if (!image || !image->Enabled() || image->DrawnAlpha() < 0.5f) return false;
    const std::string& sprite = image->Sprite();
    bool plate = false;
    for (const char* word : {"plate", "window", "panel", "card", "frame"})
        plate = plate || sprite.find(word) != std::string::npos;
    return plate && !OwnBox(v).Contains(canvas, 1.0f);
}

// The plate a button belongs to: going up from the button, the largest plate beside it that it lies on (at
// least four times its size: a small card or icon beside it is not its plate), else the view above it when that
// is a plate. A button wholly beside a plate (a column of buttons under a summary) stands on the dim, not on it.
inline const engine::ui::View* PlateOf(const engine::ui::View& button, const engine::ui::View& root, const Box& canvas) {
    const Box own = OwnBox(button);
    const float area = (own.x1 - own.x0) * (own.y1 - own.y0);
    for (const engine::ui::View* v = &button; v && v != &root; v = v->Parent()) {
        const engine::ui::View* parent = v->Parent();
        if (!parent) break;
        const engine::ui::View* plate = nullptr;
        float plateArea = 0;
        for (const auto& sibling : parent->Children()) {
            if (sibling.get() == v || !IsPlate(*sibling, canvas)) continue;
            const Box b = OwnBox(*sibling);
            const float a = (b.x1 - b.x0) * (b.y1 - b.y0);
            if (a >= 4 * area && a > plateArea && b.Overlaps(own, 1.0f)) {
                plate = sibling.get();
                plateArea = a;
            }
        }
        if (plate) return plate;
        if (parent != &root && IsPlate(*parent, canvas)) return parent;
    }
    return nullptr;
}

// True when one of the plate's corners lies in the button: a close button hung on the plate's corner.
inline bool HoldsACorner(const Box& button, const Box& plate) {
    for (float x : {plate.x0, plate.x1})
        for (float y : {plate.y0, plate.y1})
            if (x > button.x0 && x < button.x1 && y > button.y0 && y < button.y1) return true;
    return false;
}

}  // namespace layoutcheck

// Buttons (claim, decline, "No, thanks") of a pop-up that do not lie wholly on the plate or frame picture they
// belong to: across its border, or outside the plate they are drawn as part of. A button hung on one of the plate's corners (the close cross) is a
// badge and passes.
inline LayoutProblems CheckButtonsOnPlates(const engine::ui::View& root, const engine::ui::View& canvasRoot,
                                           float tolerance = 2.0f) {
    LayoutProblems out;
    const layoutcheck::Box canvas = layoutcheck::OwnBox(canvasRoot);
    const auto visit = [&](const auto& self, const engine::ui::View& v, const layoutcheck::Box& clip) -> void {
        if (!v.ActiveInHierarchy()) return;
        if (v.Get<engine::ui::Button>() && layoutcheck::Draws(v) && !layoutcheck::IsPlate(v, canvas)) {
            const layoutcheck::Box seen = layoutcheck::OwnBox(v).Within(clip);
            if (!seen.empty) {
                if (const engine::ui::View* plate = layoutcheck::PlateOf(v, root, canvas)) {
                    const layoutcheck::Box p = layoutcheck::OwnBox(*plate);
                    if (!p.Contains(seen, tolerance) && !layoutcheck::HoldsACorner(seen, p))
                        out.push_back(v.Path() + " " + seen.Describe() +
                                      (p.Overlaps(seen, tolerance) ? " lies across the edge of " : " lies outside ") +
                                      plate->Path() + " " + p.Describe());
                }
            }
        }
        const layoutcheck::Box inner = layoutcheck::ChildClip(v, clip);
        for (const auto& child : v.Children()) self(self, *child, inner);
    };
    visit(visit, root, {});
    return out;
}

// Shown images that draw a plain white box: no sprite, no material, an opaque white tint. That is what an image
// whose sprite lookup failed looks like; a deliberate colour fill is tinted.
inline LayoutProblems CheckNoBlankImages(const engine::ui::View& root) {
    LayoutProblems out;
    const auto visit = [&](const auto& self, const engine::ui::View& v) -> void {
        if (!v.ActiveInHierarchy()) return;
        if (const auto* i = v.Get<engine::ui::Image>(); i && i->Enabled() && !i->HasSprite() && !i->GetMaterial()) {
            const auto c = i->GetColor();
            const auto b = layoutcheck::OwnBox(v);
            if (i->DrawnAlpha() > 0.5f && c.r > 0.95f && c.g > 0.95f && c.b > 0.95f && b.x1 - b.x0 > 4 &&
                b.y1 - b.y0 > 4)
                out.push_back(v.Path() + " " + b.Describe() + " is a blank white box");
        }
        for (const auto& child : v.Children()) self(self, *child);
    };
    visit(visit, root);
    return out;
}

}  // namespace vxtest

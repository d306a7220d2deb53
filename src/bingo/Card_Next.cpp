/*
 * Shows one called ball on a view that can be reused: Init writes letter, number and picture,
 * RefreshProgress drives the ring, and the accessors look up their parts on first use and keep the
 * pointers.
 */
#include "bingo/Card_Next.h"

#include <charconv>
#include <string>

#include "ui/SpriteManager.h"

namespace Out_Module {

Card_Next::Card_Next(engine::ui::View& view)
    : ViewBinder(PanelType::GamePanel, view, ErrorPath::BelowRow),
      VX_BIND(characterText, "Char"),
      VX_BIND(numText, "Num"),
      VX_BIND(image_ProgressFill, "Progress/Fill"),
      view_(view) {}

void Card_Next::Init(std::string_view character, int num, const Sprite* color) {
    characterText.SetText(std::string(character));
    // shownNum_ starts at -1, so the first ball is written; the same number again leaves the text
    // untouched.
    if (num != shownNum_) {
        // Two digits at most: the text stays in the string's own buffer, no heap.
        char digits[4];
        const auto end = std::to_chars(digits, digits + sizeof digits, num).ptr;
        numText.SetText(std::string(digits, end));
        shownNum_ = num;
    }
    SpriteManager::SetImage(OutImage(), color);
}

void Card_Next::RefreshProgress(float progress) {
    image_ProgressFill.SetFillAmount(progress);
    engine::ui::View* ring = image_ProgressFill.Owner().Parent();
    if (!ring) return;
    const bool show = progress > 0;
    // Switches the parent only when its state changes, so repeated calls during a countdown cost
    // just the fill update.
    if (ring->ActiveSelf() != show) ring->SetActive(show);
}

engine::ui::View& Card_Next::Rect() {
    if (!rect_) rect_ = &view_;
    return *rect_;
}

engine::ui::LayoutElement& Card_Next::Element() {
    if (!element_) element_ = &view_.GetOrAdd<engine::ui::LayoutElement>();
    return *element_;
}

engine::ui::Animator* Card_Next::Animator() {
    // A separate flag, because a null result must be remembered too.
    if (!animatorLooked_) {
        animator_ = view_.Get<engine::ui::Animator>();
        animatorLooked_ = true;
    }
    return animator_;
}

engine::ui::Image& Card_Next::OutImage() {
    // Bound at the first call, usually from Init, not in the constructor.
    if (!outImage_) outImage_ = &Bind<engine::ui::Image>("outImage", "Out");
    return *outImage_;
}

}  // namespace Out_Module

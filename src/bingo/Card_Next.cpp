/*
 * Fills one ball view with its letter, number, picture and remaining time. The accessors look
 * parts up on first use and keep the pointers, so a reused ball does not search its view again;
 * the pointers hold only while the view keeps those parts.
 */
#include "bingo/Card_Next.h"

#include <charconv>
#include <string>

#include "ui/SpriteManager.h"
#include "ui/UIPanel.h"

namespace Out_Module {
namespace {

template <class T>
T& Part(engine::ui::View& view, std::string_view path) {
    engine::ui::View* part = view.Find(path);
    if (!part) throw PanelBindError(PanelType::GamePanel, std::string(view.Name()) + "/" + std::string(path), "is missing");
    if (T* component = part->Get<T>()) return *component;
    throw PanelBindError(PanelType::GamePanel, std::string(view.Name()) + "/" + std::string(path), "lacks a component");
}

}  // namespace

Card_Next::Card_Next(engine::ui::View& view)
    : characterText(Part<engine::ui::Text>(view, "Char")),
      numText(Part<engine::ui::Text>(view, "Num")),
      image_ProgressFill(Part<engine::ui::Image>(view, "Progress/Fill")),
      view_(view) {}

void Card_Next::Init(std::string_view character, int num, const Sprite* color) {
    characterText.SetText(std::string(character));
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
    // The parent is switched rather than the fill, so the whole ring goes: 0.01 still shows it, 0
    // hides it.
    const bool show = progress > 0;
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
    // Null is a valid answer here, so a separate flag records the lookup; otherwise a ball without
    // an animator would be searched on each call.
    if (!animatorLooked_) {
        animator_ = view_.Get<engine::ui::Animator>();
        animatorLooked_ = true;
    }
    return animator_;
}

engine::ui::Image& Card_Next::OutImage() {
    // Bound on first use, so a missing "Out" throws from here, for instance during Init, and not
    // from the constructor.
    if (!outImage_) outImage_ = &Part<engine::ui::Image>(view_, "Out");
    return *outImage_;
}

}  // namespace Out_Module

#include "ui/CoveredPopups.h"

#include "engine/FrameLoop.h"
#include "engine/ui/Image.h"
#include "engine/ui/View.h"
#include "ui/UIManager.h"

namespace Out_Module {
namespace {

constexpr float kDimAlpha = 0.7f;

bool IsDim(const engine::ui::View& view) {
    if (!view.StretchesX() || !view.StretchesY()) return false;
    const auto* image = view.Get<engine::ui::Image>();
    return image && image->Enabled() && !image->HasSprite() && image->GetColor().a >= kDimAlpha;
}

void SetCovered(engine::ui::View& popup, bool covered) {
    auto* fade = popup.Get<CoveredFade>();
    if (!fade) {
        if (!covered) return;
        fade = &popup.Add<CoveredFade>();
    }
    fade->SetAlpha(covered ? 0.0f : 1.0f);
}

}  // namespace

bool CoveredPopups::IsPage(const engine::ui::View& popup) {
    const engine::ui::View* bg = popup.Find("Bg");
    if (!bg || !bg->ActiveSelf() || !bg->StretchesX() || !bg->StretchesY()) return false;
    const auto* image = bg->Get<engine::ui::Image>();
    return image && image->Enabled() && image->HasSprite();
}

bool CoveredPopups::DimsScreen(const engine::ui::View& popup) {
    if (IsDim(popup)) return true;
    const engine::ui::View* dim = popup.Find("Dim");
    return dim && dim->ActiveSelf() && IsDim(*dim);
}

void CoveredPopups::Update(engine::ui::View& layer) {
    bool covered = false;
    for (std::size_t i = layer.ChildCount(); i-- > 0;) {
        engine::ui::View& popup = *layer.Child(i);
        if (!popup.ActiveSelf()) continue;
        // A full-screen page under a pop-up is the scene the pop-up was opened from: it stays, dimmed like any
        // screen, and hides what is behind it itself.
        if (covered && IsPage(popup)) {
            SetCovered(popup, false);
            continue;
        }
        SetCovered(popup, covered);
        // Behind a dim still fading in, the pop-up stays: hiding it at once would flash the screen under both.
        if (!covered && DimsScreen(popup) && popup.EffectiveAlpha() >= 0.99f) covered = true;
    }
}

void CoveredPopups::Install() {
    if (listener_) return;
    listener_ = engine::FrameLoop::Main().AddListener([](const engine::FrameClock&) {
        if (engine::ui::View* layer = UIManager::PopPanelRoot.Get()) Update(*layer);
    });
}

}  // namespace Out_Module

#pragma once

#include <string>
#include <string_view>

#include "engine/ads/AdSdk.h"
#include "engine/ads/DesktopAdSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// The full-screen view of a desktop stand-in ad: labelled as a sample ad of the game in the player's
// language, with its countdown and a close button. It covers every panel while the ad plays; the close
// button appears at once for a rewarded ad (closing early gives no reward) and after the countdown for an
// interstitial. Scripts address it as AdOverlay (`click AdOverlay.closeButton`).
class AdOverlayPanel : public UIPanel {
public:
    // The overlay's template and the name scripts use for it.
    static constexpr std::string_view TemplatePath = "Out_Module/Prefabs/AdOverlay";
    static constexpr std::string_view Name = "AdOverlay";

    AdOverlayPanel(engine::ui::View& root, engine::DesktopAdSdk& sdk);

    // Fills the fixed texts in the player's language.
    void SetContent();
    // Follows the stand-in ad: shown on top while it plays, its countdown and close button kept current.
    void OnOverlay(const engine::AdOverlay& overlay);
    // The player's close.
    void OnCloseButtonClick();

    // The fields of the overlay, bound to the template's views.
    engine::ui::Button& closeButton;
    engine::ui::Text& labelText;
    engine::ui::Text& tipText;
    engine::ui::Text& countdownText;

private:
    void UpdateCountdown(const engine::AdOverlay& overlay);

    engine::DesktopAdSdk& sdk_;
    // What the countdown shows now, so its text is rebuilt only when it changes.
    int shownSeconds_ = -1;
    bool shownDone_ = false;
    engine::AdKind shownKind_ = engine::AdKind::Rewarded;
    std::string countdown_;
};

}  // namespace Out_Module

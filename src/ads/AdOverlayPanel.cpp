/*
 * Displays the sample ad from the states passed to OnOverlay and hands the player's close to the
 * SDK. The view starts hidden; the first visible state fills the fixed texts and raises it, and
 * later ones refresh just the close button and countdown. Closing does not hide the view itself:
 * that happens when a state with visible false arrives.
 */
#include "ads/AdOverlayPanel.h"

#include "core/GameManager.h"
#include "ui/ButtonClickEvents.h"
#include "ui/LanguageManager.h"

namespace Out_Module {

AdOverlayPanel::AdOverlayPanel(engine::ui::View& root, engine::DesktopAdSdk& sdk)
    : UIPanel(PanelType::System, root),
      VX_BIND(closeButton, "Close"),
      VX_BIND(labelText, "Label/Text"),
      VX_BIND(tipText, "Card/Tip"),
      VX_BIND(countdownText, "Countdown/Text"),
      sdk_(sdk) {
    ButtonClickEvents::AddClickEvent(closeButton, [this] { OnCloseButtonClick(); });
    root.SetActive(false);
}

void AdOverlayPanel::SetContent() {
    labelText.SetText(GameManager::hooks.Text(LanguageAreaEnum::Ad_Sample));
    tipText.SetText(GameManager::hooks.Text(LanguageAreaEnum::Ad_SampleTip));
}

void AdOverlayPanel::OnOverlay(const engine::AdOverlay& overlay) {
    engine::ui::View& root = Root();
    if (!overlay.visible) {
        root.SetActive(false);
        return;
    }
    if (!root.ActiveSelf()) {
        SetContent();
        // Forgets the last ad's countdown: if that stopped at 5 and this one starts at 5, the
        // comparison in UpdateCountdown would otherwise keep the old text, perhaps in another
        // language.
        shownSeconds_ = -1;
        root.SetActive(true);
        // Above every panel, the reward flights and the toast.
        root.SetAsLastSibling();
    }
    closeButton.Owner().SetActive(overlay.canClose);
    UpdateCountdown(overlay);
}

void AdOverlayPanel::UpdateCountdown(const engine::AdOverlay& overlay) {
    // All three values are compared because the kind and the done flag choose the wording, even
    // when the seconds are equal.
    if (overlay.secondsLeft == shownSeconds_ && overlay.countdownDone == shownDone_ && overlay.kind == shownKind_)
        return;
    shownSeconds_ = overlay.secondsLeft;
    shownDone_ = overlay.countdownDone;
    shownKind_ = overlay.kind;
    const bool rewarded = overlay.kind == engine::AdKind::Rewarded;
    if (overlay.countdownDone) {
        countdownText.SetText(
            GameManager::hooks.Text(rewarded ? LanguageAreaEnum::Ad_RewardEarned : LanguageAreaEnum::Ad_CanClose));
        return;
    }
    LanguageManager::FormatTo(
        countdown_, GameManager::hooks.Text(rewarded ? LanguageAreaEnum::Ad_RewardIn : LanguageAreaEnum::Ad_CloseIn),
        overlay.secondsLeft);
    countdownText.SetText(countdown_);
}

void AdOverlayPanel::OnCloseButtonClick() { sdk_.Close(); }

}  // namespace Out_Module

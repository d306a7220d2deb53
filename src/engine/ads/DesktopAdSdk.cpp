/*
 * Simulates ad loading and showing with timed tasks instead of a network. Load and Show settle the
 * outcome at once, from the key, the slot of the unit, the one-shot failure flags and the fill or
 * display mode, then start a task that reports it through the callbacks on a later tick. Each slot
 * moves from loading to ready and back to empty when shown, while a single set of showing fields
 * serves the one ad that can be on screen. Close only raises a flag, which ShowTask acts on at its
 * next step.
 */
#include "engine/ads/DesktopAdSdk.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "engine/Log.h"
#include "engine/Settings.h"

namespace engine {

namespace {

// Whether request number `count` (0 first) of a kind is filled.
bool Fills(AdFill fill, unsigned count) {
    switch (fill) {
        case AdFill::Always: return true;
        case AdFill::Never: return false;
        case AdFill::EveryOther: return count % 2 == 0;
    }
    return true;
}

// Whether show number `count` (0 first) of a kind works: with EveryOther, shows 0 and 2 work and
// show 1 fails.
bool Displays(AdDisplay display, unsigned count) {
    switch (display) {
        case AdDisplay::Works: return true;
        case AdDisplay::Fails: return false;
        case AdDisplay::EveryOther: return count % 2 == 0;
    }
    return true;
}

// A number of seconds from a setting; nullopt when unset or not a number from 0 to an hour.
std::optional<double> SecondsSetting(std::string_view key) {
    const std::string& text = Settings::Get(key);
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text must be a number, so "2s" is refused. The range test is written as a negation
    // so that NaN, which fails every comparison, is refused too.
    if (end == text.c_str() || *end != '\0' || !(value >= 0 && value <= 3600)) {
        Log::Warn("ads: setting {} is not a number of seconds from 0 to 3600; it is ignored", key);
        return std::nullopt;
    }
    return value;
}

// Handlers are copied before the call so one that replaces the callbacks does not destroy itself mid-call.
template <class Fn, class... Args>
void Deliver(const Fn& handler, const Args&... args) {
    if (!handler) return;
    Fn copy = handler;
    copy(args...);
}

}  // namespace

DesktopAdSdk::DesktopAdSdk(FrameLoop& loop) : loop_(loop), runner_(loop) {}

void DesktopAdSdk::Initialize(std::string sdkKey, std::function<void()> onInitialized) {
    sdkKey_ = std::move(sdkKey);
    runner_.Start("initialize", InitializeTask(std::move(onInitialized)));
}

Task DesktopAdSdk::InitializeTask(std::function<void()> onInitialized) {
    // Set before the callback runs, so a Load made inside it already passes the initialised check.
    initialized_ = true;
    // The key is a secret: say only whether there is one.
    if (sdkKey_.empty()) Log::Warn("ads: initialised without an SDK key; every load will fail");
    else Log::Info("ads: desktop SDK initialised (stand-in ads, no network)");
    Deliver(onInitialized);
    co_return;
}

// The whole set is replaced, so a handler left unset in the new one is no longer called. Tasks
// look handlers up when they deliver, so a load already under way reports to the new set.
void DesktopAdSdk::SetCallbacks(AdKind kind, AdCallbacks callbacks) { callbacks_[Index(kind)] = std::move(callbacks); }

// The same unit id under two kinds has two slots. The pointer holds only until Load adds a slot,
// since the vector may then move its elements.
DesktopAdSdk::Slot* DesktopAdSdk::Find(AdKind kind, std::string_view unit) {
    for (auto& slot : slots_)
        if (slot.kind == kind && slot.unit == unit) return &slot;
    return nullptr;
}

const DesktopAdSdk::Slot* DesktopAdSdk::Find(AdKind kind, std::string_view unit) const {
    for (const auto& slot : slots_)
        if (slot.kind == kind && slot.unit == unit) return &slot;
    return nullptr;
}

void DesktopAdSdk::Load(AdKind kind, std::string_view unit) {
    Slot* slot = Find(kind, unit);
    if (!slot) slot = &slots_.emplace_back(Slot{kind, std::string(unit)});
    // One ad per unit: a load while one is loading or waiting to be shown changes nothing.
    if (slot->loading || slot->ready) return;

    // The first matching reason wins. The one-shot flag and the request counter are touched only
    // after the earlier checks pass, and a forced failure skips the counter, so it does not shift
    // the every-other pattern.
    AdError error;
    if (!initialized_) error = {AdError::kNotInitialized, "the ad SDK is not initialised"};
    else if (sdkKey_.empty()) error = {AdError::kInvalidConfiguration, "no ad SDK key is set"};
    else if (unit.empty()) error = {AdError::kInvalidConfiguration, "no ad unit id is set"};
    else if (std::exchange(failNextLoad_[Index(kind)], false) || !Fills(fill_[Index(kind)], loadRequests_[Index(kind)]++))
        error = {AdError::kNoFill, "no ad available"};

    // Set for a load that will fail too, so repeated calls before its report do not queue more
    // failures.
    slot->loading = true;
    // The unit is copied because the task first runs after this call has returned, when the
    // caller's view may be gone.
    runner_.Start("load", LoadTask(kind, std::string(unit), std::move(error)));
}

Task DesktopAdSdk::LoadTask(AdKind kind, std::string unit, AdError error) {
    // A failure skips the wait and is reported on the task's first step.
    if (error.code == 0) co_await WaitRealSeconds{loadSeconds_};
    // Looked up only after the wait, as other loads may have moved the slots meanwhile.
    Slot* slot = Find(kind, unit);
    if (!slot) co_return;
    // Cleared before either handler runs; otherwise a retry from onLoadFailed would be ignored as
    // already loading.
    slot->loading = false;
    const AdCallbacks& handlers = callbacks_[Index(kind)];
    if (error.code != 0) {
        Log::Warn("ads: {} load failed ({}): {}", AdKindName(kind), error.code, error.message);
        Deliver(handlers.onLoadFailed, unit, error);
        co_return;
    }
    slot->ready = true;
    Deliver(handlers.onLoaded, unit);
}

bool DesktopAdSdk::IsReady(AdKind kind, std::string_view unit) const {
    const Slot* slot = Find(kind, unit);
    return slot && slot->ready;
}

void DesktopAdSdk::Show(AdKind kind, std::string_view unit, std::string_view placement) {
    Slot* slot = Find(kind, unit);
    AdError error;
    // These first two refusals leave a loaded ad, the one-shot flag and the show counter as they
    // were; only a failed display uses the ad up.
    if (showing_) error = {AdError::kAlreadyShowing, "another ad is on screen"};
    else if (!slot || !slot->ready) error = {AdError::kNotReady, "no ad is loaded for this unit"};
    else if (std::exchange(failNextDisplay_[Index(kind)], false) ||
             !Displays(display_[Index(kind)], showRequests_[Index(kind)]++)) {
        // A real ad that failed to display is gone; the caller loads a new one.
        slot->ready = false;
        error = {AdError::kInternal, "the ad could not be displayed"};
    }
    if (error.code != 0) {
        runner_.Start("display-failed", DisplayFailedTask(kind, std::string(unit), std::move(error)));
        return;
    }

    slot->ready = false;
    // Set here rather than in the task, so a second Show before the task's first step is already
    // refused.
    showing_ = true;
    closeRequested_ = false;
    showingCountdownDone_ = false;
    showingKind_ = kind;
    showingPlacement_.assign(placement);
    // Only a rewarded show consumes the one-shot flag; an interstitial leaves it for the next
    // rewarded ad.
    const bool rewarded = kind == AdKind::Rewarded && !std::exchange(closeNextBeforeReward_, false);
    Log::Info("ads: showing a stand-in {} ad at '{}'", AdKindName(kind), placement);
    runner_.Start("show", ShowTask(kind, std::string(unit), rewarded));
}

Task DesktopAdSdk::DisplayFailedTask(AdKind kind, std::string unit, AdError error) {
    Log::Warn("ads: {} display failed ({}): {}", AdKindName(kind), error.code, error.message);
    Deliver(callbacks_[Index(kind)].onDisplayFailed, unit, error);
    co_return;
}

Task DesktopAdSdk::ShowTask(AdKind kind, std::string unit, bool rewarded) {
    // Time counts from the task's first step, not from Show, and the duration is read once, so
    // changing it affects only later ads.
    const double start = loop_.Clock().UnscaledTime();
    const double duration = showSeconds_[Index(kind)];
    Deliver(callbacks_[Index(kind)].onDisplayed, unit);
    bool earned = false;
    for (;;) {
        const double left = duration - (loop_.Clock().UnscaledTime() - start);
        // Tested before the close request: if both fall in the same step, the reward is still
        // given. With a duration of 0 the ad earns its reward at once and, unless it waits for the
        // player, closes without a visible overlay update.
        if (left <= 0 && !showingCountdownDone_) {
            showingCountdownDone_ = true;
            // The reward comes before the close, as mediation SDKs report it.
            if (rewarded) {
                earned = true;
                Deliver(callbacks_[Index(kind)].onRewardReceived, unit, AdReward{"Reward", 1});
            }
        }
        // The closed-by-player setting is read on each pass, so switching it off releases an ad
        // that is waiting after its countdown.
        if (closeRequested_ || (showingCountdownDone_ && !closedByPlayer_)) break;
        NotifyOverlay(true, left, showingCountdownDone_);
        co_await NextFrame{};
    }
    // Cleared before onHidden, so that its handler can show another ad straight away.
    showing_ = false;
    closeRequested_ = false;
    NotifyOverlay(false, 0, showingCountdownDone_);
    if (rewarded && !earned) Log::Info("ads: the rewarded ad was closed before its end; no reward");
    Deliver(callbacks_[Index(kind)].onHidden, unit);
}

bool DesktopAdSdk::Close() {
    if (!showing_ || closeRequested_) return false;
    // An interstitial cannot be skipped; a rewarded ad can, at the cost of its reward.
    if (showingKind_ == AdKind::Interstitial && !showingCountdownDone_) return false;
    // The ad still counts as showing until ShowTask sees this, and a second Close before then
    // returns false.
    closeRequested_ = true;
    return true;
}

void DesktopAdSdk::SetFill(AdKind kind, AdFill fill) {
    fill_[Index(kind)] = fill;
    // Restarting the count makes the next every-other request a filled one, even when the mode is
    // unchanged.
    loadRequests_[Index(kind)] = 0;
}

void DesktopAdSdk::SetDisplay(AdKind kind, AdDisplay display) {
    display_[Index(kind)] = display;
    showRequests_[Index(kind)] = 0;
}

void DesktopAdSdk::ApplySettings() {
    if (auto s = SecondsSetting("desktop_ad_rewarded_seconds")) SetShowSeconds(AdKind::Rewarded, *s);
    if (auto s = SecondsSetting("desktop_ad_interstitial_seconds")) SetShowSeconds(AdKind::Interstitial, *s);
    const std::string& fill = Settings::Get("desktop_ad_fill");
    if (!fill.empty()) {
        std::optional<AdFill> mode;
        if (fill == "always") mode = AdFill::Always;
        else if (fill == "never") mode = AdFill::Never;
        else if (fill == "every_other") mode = AdFill::EveryOther;
        // An unknown word leaves the modes and counters of both kinds alone; the match is exact,
        // so "Always" is not accepted.
        if (mode) {
            SetFill(AdKind::Rewarded, *mode);
            SetFill(AdKind::Interstitial, *mode);
        } else {
            Log::Warn("ads: setting desktop_ad_fill must be always, never or every_other; it is ignored");
        }
    }
    const std::string& display = Settings::Get("desktop_ad_display");
    if (!display.empty()) {
        std::optional<AdDisplay> mode;
        if (display == "works") mode = AdDisplay::Works;
        else if (display == "fails") mode = AdDisplay::Fails;
        else if (display == "every_other") mode = AdDisplay::EveryOther;
        if (mode) {
            SetDisplay(AdKind::Rewarded, *mode);
            SetDisplay(AdKind::Interstitial, *mode);
        } else {
            Log::Warn("ads: setting desktop_ad_display must be works, fails or every_other; it is ignored");
        }
    }
}

void DesktopAdSdk::NotifyOverlay(bool visible, double secondsLeft, bool countdownDone) {
    if (!overlayHook_) return;
    AdOverlay overlay;
    overlay.visible = visible;
    overlay.kind = showingKind_;
    overlay.placement = showingPlacement_;
    // Rounding up keeps the number at 1 until time runs out: 1.2 s left shows 2, 0.1 shows 1.
    overlay.secondsLeft = secondsLeft > 0 ? static_cast<int>(std::ceil(secondsLeft)) : 0;
    overlay.countdownDone = countdownDone;
    // Repeats the conditions Close tests, so the two must change together or the overlay would
    // offer a close that is refused.
    overlay.canClose = visible && !closeRequested_ && (showingKind_ == AdKind::Rewarded || countdownDone);
    overlayHook_(overlay);
}

}  // namespace engine

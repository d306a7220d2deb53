#include "engine/ads/DesktopAdSdk.h"

#include <cmath>
#include <utility>

#include "engine/Log.h"

namespace engine {

namespace {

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
    initialized_ = true;
    // The key is a secret: say only whether there is one.
    if (sdkKey_.empty()) Log::Warn("ads: initialised without an SDK key; every load will fail");
    else Log::Info("ads: desktop SDK initialised (stand-in ads, no network)");
    Deliver(onInitialized);
    co_return;
}

void DesktopAdSdk::SetCallbacks(AdKind kind, AdCallbacks callbacks) { callbacks_[Index(kind)] = std::move(callbacks); }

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

    AdError error;
    if (!initialized_) error = {AdError::kNotInitialized, "the ad SDK is not initialised"};
    else if (sdkKey_.empty()) error = {AdError::kInvalidConfiguration, "no ad SDK key is set"};
    else if (unit.empty()) error = {AdError::kInvalidConfiguration, "no ad unit id is set"};
    else if (std::exchange(failNextLoad_[Index(kind)], false)) error = {AdError::kNoFill, "no ad available"};

    slot->loading = true;
    runner_.Start("load", LoadTask(kind, std::string(unit), std::move(error)));
}

Task DesktopAdSdk::LoadTask(AdKind kind, std::string unit, AdError error) {
    if (error.code == 0) co_await WaitRealSeconds{loadSeconds_};
    Slot* slot = Find(kind, unit);
    if (!slot) co_return;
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
    if (showing_) error = {AdError::kAlreadyShowing, "another ad is on screen"};
    else if (!slot || !slot->ready) error = {AdError::kNotReady, "no ad is loaded for this unit"};
    else if (std::exchange(failNextDisplay_[Index(kind)], false)) {
        // A real ad that failed to display is gone; the caller loads a new one.
        slot->ready = false;
        error = {AdError::kInternal, "the ad could not be displayed"};
    }
    if (error.code != 0) {
        runner_.Start("display-failed", DisplayFailedTask(kind, std::string(unit), std::move(error)));
        return;
    }

    slot->ready = false;
    showing_ = true;
    showingKind_ = kind;
    showingPlacement_.assign(placement);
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
    const double start = loop_.Clock().UnscaledTime();
    Deliver(callbacks_[Index(kind)].onDisplayed, unit);
    for (;;) {
        const double left = showSeconds_ - (loop_.Clock().UnscaledTime() - start);
        if (left <= 0) break;
        NotifyOverlay(true, left);
        co_await NextFrame{};
    }
    showing_ = false;
    NotifyOverlay(false, 0);
    // The reward comes before the close, as mediation SDKs report it.
    if (rewarded) Deliver(callbacks_[Index(kind)].onRewardReceived, unit, AdReward{"Reward", 1});
    Deliver(callbacks_[Index(kind)].onHidden, unit);
}

void DesktopAdSdk::NotifyOverlay(bool visible, double secondsLeft) {
    if (!overlayHook_) return;
    AdOverlay overlay;
    overlay.visible = visible;
    overlay.kind = showingKind_;
    overlay.placement = showingPlacement_;
    overlay.secondsLeft = static_cast<int>(std::ceil(secondsLeft));
    overlayHook_(overlay);
}

}  // namespace engine

#pragma once

// The desktop stand-in for the ad mediation SDK: no network and no real ads.
//
//   DesktopAdSdk sdk;                         // runs on FrameLoop::Main()
//   sdk.SetShowSeconds(2.0);                  // how long a stand-in ad covers the game
//   sdk.SetOverlayHook([&](const AdOverlay& o) { view.SetActive(o.visible); label.SetText(...); });
//   sdk.FailNextLoad(AdKind::Rewarded);       // tests: the next rewarded load reports no fill
//   sdk.SetFill(AdKind::Interstitial, AdFill::EveryOther);
//   sdk.SetClosedByPlayer(true);              // the ad waits for Close() once its countdown is over
//
// A load succeeds after LoadSeconds of real time; a shown ad plays for ShowSeconds of real time, then
// a rewarded one reports its reward, and both report hidden. With SetClosedByPlayer the ad stays on
// screen after its countdown until Close(): a rewarded ad reports its reward as the countdown ends and
// may be closed early (forfeiting it); an interstitial can be closed only once its countdown is over.
// Everything runs as tasks on the SDK's own runner, so destroying the SDK ends them.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Task.h"
#include "engine/TaskRunner.h"
#include "engine/ads/AdSdk.h"

namespace engine {

// What an overlay view shows while a stand-in ad plays.
struct AdOverlay {
    bool visible = false;
    AdKind kind = AdKind::Rewarded;
    // The placement given to Show; valid only during the hook call.
    std::string_view placement;
    // The overlay's caption.
    std::string_view text = "Ad";
    // Whole seconds until the countdown ends, rounded up; 0 once it is over.
    int secondsLeft = 0;
    // The countdown is over (a rewarded ad has earned its reward).
    bool countdownDone = false;
    // Close() would close the ad now.
    bool canClose = false;
};

// Which load requests of a kind are filled.
enum class AdFill { Always, Never, EveryOther };
// Which shows of a kind fail to display.
enum class AdDisplay { Works, Fails, EveryOther };

// AdSdk for desktop runs and tests: simulated loads and timed stand-in ads, with settable failures.
class DesktopAdSdk final : public AdSdk {
public:
    // Called every frame while a stand-in ad plays, and once with visible = false when it closes.
    using OverlayHook = std::function<void(const AdOverlay&)>;

    explicit DesktopAdSdk(FrameLoop& loop = FrameLoop::Main());

    void Initialize(std::string sdkKey, std::function<void()> onInitialized) override;
    bool IsInitialized() const override { return initialized_; }
    void SetCallbacks(AdKind kind, AdCallbacks callbacks) override;
    void Load(AdKind kind, std::string_view unit) override;
    bool IsReady(AdKind kind, std::string_view unit) const override;
    void Show(AdKind kind, std::string_view unit, std::string_view placement) override;

    // Real seconds a load takes (default 0.5); negative counts as 0.
    void SetLoadSeconds(double seconds) { loadSeconds_ = seconds < 0 ? 0 : seconds; }
    double LoadSeconds() const { return loadSeconds_; }
    // Real seconds a stand-in ad of either kind plays (default 2); negative counts as 0.
    void SetShowSeconds(double seconds) { showSeconds_ = {Clamp(seconds), Clamp(seconds)}; }
    // The same for one kind.
    void SetShowSeconds(AdKind kind, double seconds) { showSeconds_[Index(kind)] = Clamp(seconds); }
    double ShowSeconds(AdKind kind = AdKind::Rewarded) const { return showSeconds_[Index(kind)]; }
    // Which loads of a kind are filled (default always); every other request starts with a filled one.
    void SetFill(AdKind kind, AdFill fill);
    // Which shows of a kind fail to display (default none); every other show starts with one that works.
    void SetDisplay(AdKind kind, AdDisplay display);
    // Reads the desktop_ad_* settings: rewarded and interstitial seconds, fill and display modes of both
    // kinds ("always" / "never" / "every_other", "works" / "fails" / "every_other"); unset ones stay.
    void ApplySettings();

    // True: a shown ad stays on screen after its countdown until Close() (the player closes it).
    void SetClosedByPlayer(bool closedByPlayer) { closedByPlayer_ = closedByPlayer; }
    // The player closes the ad on screen; false when none is showing or it cannot be closed yet. A rewarded
    // ad closed before its countdown ends reports only hidden.
    bool Close();

    // Tests: the next load of this kind reports no fill.
    void FailNextLoad(AdKind kind) { failNextLoad_[Index(kind)] = true; }
    // Tests: the next show of this kind fails to display (and uses up the loaded ad).
    void FailNextDisplay(AdKind kind) { failNextDisplay_[Index(kind)] = true; }
    // Tests: the next rewarded ad is closed before its reward, so only hidden is reported.
    void CloseNextBeforeReward() { closeNextBeforeReward_ = true; }

    // True while a stand-in ad covers the game.
    bool IsShowing() const { return showing_; }
    // Lets the app draw an overlay view while a stand-in ad plays.
    void SetOverlayHook(OverlayHook hook) { overlayHook_ = std::move(hook); }

private:
    struct Slot {
        AdKind kind;
        std::string unit;
        bool loading = false;
        bool ready = false;
    };

    static constexpr std::size_t Index(AdKind kind) { return kind == AdKind::Rewarded ? 0 : 1; }
    static constexpr double Clamp(double seconds) { return seconds < 0 ? 0 : seconds; }
    Slot* Find(AdKind kind, std::string_view unit);
    const Slot* Find(AdKind kind, std::string_view unit) const;

    Task InitializeTask(std::function<void()> onInitialized);
    Task LoadTask(AdKind kind, std::string unit, AdError error);
    Task ShowTask(AdKind kind, std::string unit, bool rewarded);
    Task DisplayFailedTask(AdKind kind, std::string unit, AdError error);
    void NotifyOverlay(bool visible, double secondsLeft, bool countdownDone);

    FrameLoop& loop_;
    std::string sdkKey_;
    bool initialized_ = false;
    std::array<AdCallbacks, 2> callbacks_;
    std::vector<Slot> slots_;
    double loadSeconds_ = 0.5;
    std::array<double, 2> showSeconds_{2.0, 2.0};
    std::array<bool, 2> failNextLoad_{};
    std::array<bool, 2> failNextDisplay_{};
    std::array<AdFill, 2> fill_{AdFill::Always, AdFill::Always};
    std::array<AdDisplay, 2> display_{AdDisplay::Works, AdDisplay::Works};
    // Requests counted for the every-other modes.
    std::array<unsigned, 2> loadRequests_{};
    std::array<unsigned, 2> showRequests_{};
    bool closeNextBeforeReward_ = false;
    bool closedByPlayer_ = false;
    bool closeRequested_ = false;
    bool showingCountdownDone_ = false;
    bool showing_ = false;
    AdKind showingKind_ = AdKind::Rewarded;
    std::string showingPlacement_;
    OverlayHook overlayHook_;
    // Declared last so its tasks end before the state they use goes away.
    TaskRunner runner_;
};

}  // namespace engine

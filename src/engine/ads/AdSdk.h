#pragma once

// The advertising mediation SDK the game's ad manager talks to.
//
//   sdk.SetCallbacks(AdKind::Rewarded, {.onLoaded = ..., .onHidden = ..., .onRewardReceived = ...});
//   sdk.Initialize(sdkKey, [&] { sdk.Load(AdKind::Rewarded, rewardedUnit); });
//   ...
//   if (sdk.IsReady(AdKind::Rewarded, rewardedUnit)) sdk.Show(AdKind::Rewarded, rewardedUnit, "placement");
//
// Every callback arrives on the frame thread from a task on a later frame, never from inside
// Initialize, Load or Show, so a handler may call Load or Show again straight away.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The two kinds of ad unit the game uses.
enum class AdKind { Rewarded, Interstitial };

// Why a load or a display failed.
struct AdError {
    // Error codes reported by the SDK.
    static constexpr int kNoFill = 204;
    static constexpr int kNotInitialized = -1;
    static constexpr int kInvalidConfiguration = -2;
    static constexpr int kNotReady = -3;
    static constexpr int kAlreadyShowing = -4;
    static constexpr int kInternal = -5;

    int code = 0;
    std::string message;
};

// The reward a rewarded ad grants once watched.
struct AdReward {
    std::string label;
    int amount = 0;
};

// Event handlers for one ad kind; each receives the unit id. Unset handlers are skipped.
struct AdCallbacks {
    std::function<void(const std::string& unit)> onLoaded;
    std::function<void(const std::string& unit, const AdError& error)> onLoadFailed;
    std::function<void(const std::string& unit, const AdError& error)> onDisplayFailed;
    std::function<void(const std::string& unit)> onDisplayed;
    std::function<void(const std::string& unit)> onHidden;
    // Rewarded units only; arrives before onHidden.
    std::function<void(const std::string& unit, const AdReward& reward)> onRewardReceived;
};

// An ad mediation SDK: initialise with a key, then load, check and show ads per unit.
class AdSdk {
public:
    virtual ~AdSdk() = default;

    // Starts the SDK with its key; `onInitialized` is called on a later frame.
    virtual void Initialize(std::string sdkKey, std::function<void()> onInitialized) = 0;
    // True once the initialised callback has been delivered.
    virtual bool IsInitialized() const = 0;
    // Replaces the event handlers of one ad kind.
    virtual void SetCallbacks(AdKind kind, AdCallbacks callbacks) = 0;
    // Starts loading an ad for the unit; ends with onLoaded or onLoadFailed.
    virtual void Load(AdKind kind, std::string_view unit) = 0;
    // True while a loaded ad for the unit waits to be shown.
    virtual bool IsReady(AdKind kind, std::string_view unit) const = 0;
    // Shows the unit's loaded ad; `placement` names where it is shown. Ends with onHidden or onDisplayFailed.
    virtual void Show(AdKind kind, std::string_view unit, std::string_view placement) = 0;
};

// "rewarded" or "interstitial", for logs.
constexpr std::string_view AdKindName(AdKind kind) {
    return kind == AdKind::Rewarded ? "rewarded" : "interstitial";
}

}  // namespace engine

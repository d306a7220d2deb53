#pragma once

// The attribution-analytics SDK the game's event logger talks to, and the advertising-id request.
//
//   sdk.Configure(appToken, AttributionEnvironment::Production);
//   sdk.SetAttributionChangedCallback([](const Attribution& a) { if (a.network != "Organic") ...; });
//   sdk.Start();
//   sdk.TrackEvent("abc123", {{"install_version", "1.0"}, {"ab_version", "A"}});
//   sdk.RequestAdvertisingId([](const AdvertisingId& id) { if (id.trackingEnabled) ...; });
//
// Callbacks arrive on the frame thread on a later frame, never from inside the call that asked for them.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Where tracked events go: the analytics account's test space or its live one.
enum class AttributionEnvironment { Sandbox, Production };

// "sandbox" or "production", for logs.
constexpr std::string_view AttributionEnvironmentName(AttributionEnvironment environment) {
    return environment == AttributionEnvironment::Production ? "production" : "sandbox";
}

// Where the install came from.
struct Attribution {
    // "Organic" for an unpromoted install, else the promoting network's name.
    std::string network;
};

// The device's advertising identifier as the platform reports it.
struct AdvertisingId {
    // Empty when the platform has none or tracking is limited.
    std::string id;
    bool trackingEnabled = false;
    // Empty unless the request failed.
    std::string error;
};

// An event's callback parameters: string keys and values, sent in this order.
using CallbackParameters = std::vector<std::pair<std::string, std::string>>;

// An attribution-analytics SDK: configure, start, track events, report attribution changes.
class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;

    // Sets the app token and the environment; must come before Start.
    virtual void Configure(std::string appToken, AttributionEnvironment environment) = 0;
    // Called whenever the install's attribution becomes known or changes.
    virtual void SetAttributionChangedCallback(std::function<void(const Attribution&)> callback) = 0;
    // Starts the SDK; events can be tracked from now on.
    virtual void Start() = 0;
    // Sends an event by its token with callback parameters in order; false when refused.
    virtual bool TrackEvent(std::string_view eventToken, const CallbackParameters& parameters) = 0;
    // Asks the platform for the advertising identifier; the answer comes on a later frame.
    virtual void RequestAdvertisingId(std::function<void(const AdvertisingId&)> callback) = 0;
};

}  // namespace engine

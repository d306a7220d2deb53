#include "engine/attribution/DesktopAttributionSdk.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"
#include "engine/Settings.h"

namespace engine {

DesktopAttributionSdk::DesktopAttributionSdk(FrameLoop& loop) : runner_(loop) {}

void DesktopAttributionSdk::Configure(std::string appToken, AttributionEnvironment environment) {
    if (started_) {
        Log::Warn("attribution: already started; the new configuration is ignored");
        return;
    }
    if (appToken.empty()) {
        Log::Error("attribution: no app token is set; the SDK stays unconfigured");
        return;
    }
    appToken_ = std::move(appToken);
    environment_ = environment;
    configured_ = true;
    // The app token is a secret and is never logged.
    Log::Info("attribution: configured for the {} environment", AttributionEnvironmentName(environment));
}

void DesktopAttributionSdk::SetAttributionChangedCallback(std::function<void(const Attribution&)> callback) {
    attributionChanged_ = std::move(callback);
}

void DesktopAttributionSdk::Start() {
    if (!configured_) {
        Log::Error("attribution: start refused: the SDK is not configured");
        return;
    }
    if (started_) return;
    started_ = true;
    Log::Info("attribution: started (desktop, events stay on this machine)");
    runner_.Start("attribution", ReportAttributionTask());
}

Task DesktopAttributionSdk::ReportAttributionTask() {
    const std::string& network = Settings::Get("attribution_network");
    attribution_.network = network.empty() ? "Organic" : network;
    Log::Info("attribution: network '{}'", attribution_.network);
    if (attributionChanged_) {
        auto callback = attributionChanged_;
        callback(attribution_);
    }
    co_return;
}

bool DesktopAttributionSdk::TrackEvent(std::string_view eventToken, const CallbackParameters& parameters) {
    if (!started_) {
        Log::Error("attribution: event '{}' refused: the SDK has not been started", eventToken);
        return false;
    }
    if (eventToken.empty()) {
        Log::Error("attribution: an event without a token was refused");
        return false;
    }
    std::string text;
    for (const auto& [key, value] : parameters) {
        if (!text.empty()) text += ", ";
        text += key;
        text += '=';
        text += value;
    }
    Log::Info("attribution: event '{}' {{{}}}", eventToken, text);
    events_.push_back(TrackedEvent{std::string(eventToken), parameters});
    while (events_.size() > capacity_) events_.pop_front();
    return true;
}

void DesktopAttributionSdk::SetCapacity(std::size_t capacity) {
    capacity_ = std::max<std::size_t>(capacity, 1);
    while (events_.size() > capacity_) events_.pop_front();
}

void DesktopAttributionSdk::RequestAdvertisingId(std::function<void(const AdvertisingId&)> callback) {
    runner_.Start("advertising-id", AdvertisingIdTask(std::move(callback)));
}

Task DesktopAttributionSdk::AdvertisingIdTask(std::function<void(const AdvertisingId&)> callback) {
    // A desktop has no advertising identifier: an empty id with tracking off, which is not an error.
    if (callback) callback(AdvertisingId{});
    co_return;
}

}  // namespace engine

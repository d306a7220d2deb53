#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ads/AdsState.h"
#include "ads/AnalyticsEvent.h"

namespace Out_Module {

// Where the game's analytics events go until the analytics service takes them: kept in memory
// (the most recent ones, for tests and diagnostics) and handed to a forwarder when one is set.
class AnalyticsSink {
public:
    // How many recent events are kept.
    static constexpr std::size_t Capacity = 512;

    static void Send(AnalyticsEvent event);
    // The kept events, oldest first.
    static const std::deque<AnalyticsEvent>& Events();
    // The kept events with this token, oldest first.
    static std::vector<AnalyticsEvent> EventsWithToken(std::string_view token);
    static void Clear();
    // Also passes every event to `forwarder` (nullptr to stop).
    static void SetForwarder(std::function<void(const AnalyticsEvent&)> forwarder);

private:
    static inline std::deque<AnalyticsEvent>& events_ = adsState().analyticsEvents;
    static inline std::function<void(const AnalyticsEvent&)>& forwarder_ = adsState().analyticsForwarder;
};

}  // namespace Out_Module

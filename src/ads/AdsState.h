#pragma once

#include <deque>
#include <functional>
#include <string>

#include "ads/AnalyticsEvent.h"
#include "core/GameServices.h"

namespace Out_Module {

class AdjustEventLogger;
class AdsManager;
class DeepLink;

// The ads folder's state for one game lifetime, behind the static names of AdsManager, AdjustEventLogger,
// DeepLink and AnalyticsSink.
struct AdsState {
    AdsManager* adsManagerInstance = nullptr;
    AdjustEventLogger* eventLoggerInstance = nullptr;
    std::string ifa;
    DeepLink* deepLinkInstance = nullptr;
    std::deque<AnalyticsEvent> analyticsEvents;
    std::function<void(const AnalyticsEvent&)> analyticsForwarder;
};

// The ads folder's state of the current game lifetime (owned by GameServices).
inline AdsState& adsState() { return GameStateSlot<AdsState>::Get(); }

}  // namespace Out_Module

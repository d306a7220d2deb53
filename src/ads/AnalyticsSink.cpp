/*
 * Puts events into one process-wide queue of recent events, shared by the lookups, after offering
 * each to the forwarder.
 */
#include "ads/AnalyticsSink.h"

namespace Out_Module {

// Scans in order, so the first of several equal keys wins; the pointer lasts only as long as the
// event's parameters stay unchanged.
const std::string* AnalyticsEvent::Find(std::string_view key) const {
    for (const auto& [k, v] : parameters)
        if (k == key) return &v;
    return nullptr;
}

void AnalyticsSink::Send(AnalyticsEvent event) {
    // Forwarding comes first because push_back below moves the event's contents away.
    if (forwarder_) forwarder_(event);
    // Bounded so a long session does not grow without end.
    if (events_.size() >= Capacity) events_.pop_front();
    events_.push_back(std::move(event));
}

const std::deque<AnalyticsEvent>& AnalyticsSink::Events() { return events_; }

std::vector<AnalyticsEvent> AnalyticsSink::EventsWithToken(std::string_view token) {
    std::vector<AnalyticsEvent> out;
    for (const auto& e : events_)
        if (e.token == token) out.push_back(e);
    return out;
}

void AnalyticsSink::Clear() { events_.clear(); }

void AnalyticsSink::SetForwarder(std::function<void(const AnalyticsEvent&)> forwarder) {
    forwarder_ = std::move(forwarder);
}

}  // namespace Out_Module

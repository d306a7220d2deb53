#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Out_Module {

// One analytics event: the event's token name and its ordered string parameters.
struct AnalyticsEvent {
    std::string token;
    std::vector<std::pair<std::string, std::string>> parameters;

    // The value of a parameter, or nullptr when the event has none of that key.
    const std::string* Find(std::string_view key) const;
    bool operator==(const AnalyticsEvent&) const = default;
};

}  // namespace Out_Module

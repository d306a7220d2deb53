/*
 * Builds the broadcaster's error texts by filling the numbered placeholders of a message template.
 */
#include "core/EventManager.h"

namespace {
void ReplaceAll(std::string& text, const std::string& token, const std::string& value) {
    // The search resumes behind the inserted value, so a value that itself contains the token
    // cannot loop forever.
    for (std::size_t pos = text.find(token); pos != std::string::npos; pos = text.find(token, pos + value.size()))
        text.replace(pos, token.size(), value);
}
}  // namespace

std::string EventManager::Format(std::string text, EventType eventType, const std::string& stored,
                                 const std::string& added) {
    ReplaceAll(text, "{0}", engine::EnumName(eventType));
    ReplaceAll(text, "{1}", stored);
    ReplaceAll(text, "{2}", added);
    return text;
}

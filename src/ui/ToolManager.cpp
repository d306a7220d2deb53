#include "ui/ToolManager.h"

#include <fmt/format.h>

#include "engine/Task.h"
#include "engine/TaskRunner.h"
#include "engine/Utf8.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"

namespace Out_Module {

namespace {

// A task's first step runs on the frame after it starts: that is the one-frame wait for the layouts.
engine::Task PlaceSideBySide(engine::ui::ViewRef leftRef, engine::ui::ViewRef rightRef, float midInterval) {
    engine::ui::View* left = leftRef.Get();
    engine::ui::View* right = rightRef.Get();
    if (!left || !right) co_return;
    const float wl = left->Size().x;
    const float wr = right->Size().x;
    const float h = (wl + wr) / 2;
    left->SetLocalPosition({wl / 2 - h - midInterval / 2, left->LocalPosition().y});
    right->SetLocalPosition({h - wr / 2 + midInterval / 2, right->LocalPosition().y});
}

}  // namespace

void ToolManager::SetNameText(engine::ui::Text& text, std::string_view name) {
    text.SetRichText(false);
    text.SetWrap(false);
    text.SetOverflowWrap(false);
    // Fitted at its own size: a long name keeps the size of its neighbours and ends in an ellipsis.
    text.SetMinFontSize(text.FontSize());
    text.SetBestFit(true);
    text.SetText(engine::SingleLine(name, NameMaxCodePoints));
}

engine::TaskRunner& ToolManager::Host() {
    if (host_) return *host_;
    auto& builtIn = uiState().builtInHost;
    if (!builtIn) builtIn = std::make_unique<engine::TaskRunner>();
    return *builtIn;
}

void ToolManager::SetMiddleAnchor(engine::ui::View& left, engine::ui::View& right, float midInterval) {
    Host().Start("SetMiddleAnchor", PlaceSideBySide(left.Ref(), right.Ref(), midInterval));
}

std::optional<std::string> ToolManager::GetLuckySpinTimeSpan(std::chrono::milliseconds timeSpan) {
    // A clock set back before the period began would give minutes above 59; count that as no time elapsed.
    if (timeSpan.count() < 0) timeSpan = std::chrono::milliseconds(0);
    const long long wholeMinutes = std::chrono::duration_cast<std::chrono::minutes>(timeSpan).count();
    const long long wholeHours = std::chrono::duration_cast<std::chrono::hours>(timeSpan).count();
    const long long days = wholeHours / 24;
    if (days > 8) return std::nullopt;
    return fmt::format("{}d:{}h:{}m", 8 - days, days * 24 - wholeHours + 23, wholeHours * 60 - wholeMinutes + 59);
}

void ToolManager::SetHost(engine::TaskRunner* host) { host_ = host; }

}  // namespace Out_Module

#pragma once

#include <string>

#include "engine/Task.h"

namespace engine {
class TaskRunner;
}

namespace Out_Module {

// The toast: one short message at a time, hidden after its time in real seconds; shown through the host's
// showTip hook. Its hide timer is GameManager::TipTimerName on the manager's runner.
class GameToast {
public:
    explicit GameToast(engine::TaskRunner& runner) : runner_(runner) {}

    // Shows the text for hideDelayTime seconds; a second toast replaces the first.
    void Show(const std::string& content, float hideDelayTime);
    // True while the toast shows.
    bool Visible() const { return visible_; }
    // The toast's current text.
    const std::string& Text() const { return text_; }

private:
    engine::Task HideAfter(float seconds);

    engine::TaskRunner& runner_;
    std::string text_;
    bool visible_ = false;
};

}  // namespace Out_Module

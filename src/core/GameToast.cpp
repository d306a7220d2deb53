/*
 * Keeps the toast's text and visible flag, passes both to the showTip hook when one is set, and
 * clears the flag from a timed task.
 */
#include "core/GameToast.h"

#include "core/GameManager.h"
#include "engine/TaskRunner.h"

namespace Out_Module {

void GameToast::Show(const std::string& content, float hideDelayTime) {
    text_ = content;
    visible_ = true;
    if (GameManager::hooks.showTip) GameManager::hooks.showTip(true, text_);
    // An earlier toast's pending timer would hide this one too soon.
    runner_.Stop(GameManager::TipTimerName);
    runner_.Start(GameManager::TipTimerName, HideAfter(hideDelayTime));
}

engine::Task GameToast::HideAfter(float seconds) {
    co_await engine::WaitRealSeconds{seconds};
    visible_ = false;
    if (GameManager::hooks.showTip) GameManager::hooks.showTip(false, text_);
}

}  // namespace Out_Module

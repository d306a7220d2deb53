/*
 * Lays out the video mark of an offer's button and ties ad callbacks to the offer still being on
 * screen.
 */
#include "rewards/GetMorePanels.h"

#include <utility>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/Log.h"
#include "ui/ToolManager.h"

namespace Out_Module {

void GetMorePanels::LayOutVideoMark(engine::ui::View& mark, engine::ui::View& caption) {
    if (GameManager::isIOS && !GameManager::SaveData().isPackBThisTime) mark.SetSize({0, 0});
    ToolManager::SetMiddleAnchor(mark, caption, 20.0f);
}

std::function<void()> GetMorePanels::WhileShown(const UIPanel& panel, std::function<void()> call) {
    // The wrapper captures the root's reference and the call, not the panel itself; a root that is
    // gone or inactive drops the call.
    engine::ui::ViewRef root = panel.Root().Ref();
    return [root, call = std::move(call)] {
        engine::ui::View* view = root.Get();
        if (!view || !view->ActiveSelf()) {
            engine::Log::Warn("an ad finished after its offer was closed; it pays nothing");
            return;
        }
        call();
    };
}

}  // namespace Out_Module

#include "ui/TutorialSpotlight.h"

#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "ui/UIManager.h"

namespace Out_Module {

void TutorialSpotlight::Show(PanelType fromPanelType, engine::ui::Vec2 maskWorldPos, engine::ui::Vec2 maskSize,
                             std::string_view guideName) {
    UIManager::guideMaskWorldPos = maskWorldPos;
    UIManager::guideMaskSize = maskSize;
    // Only a step's own name opens the guide; a number or an unknown name is the caller's mistake.
    const auto guide = engine::EnumParse<GuideType>(guideName);
    if (!guide || !engine::EnumDefined(*guide) || engine::EnumName(*guide) != guideName) {
        engine::Log::Error("unknown guide step: {}", guideName);
        return;
    }
    UIManager::ShowPanel(PanelType::GuidePanel, fromPanelType, {static_cast<int>(*guide)});
}

engine::ui::Vec2 TutorialSpotlight::Mask(engine::ui::Vec2& size) {
    size = UIManager::guideMaskSize;
    return UIManager::guideMaskWorldPos;
}

}  // namespace Out_Module

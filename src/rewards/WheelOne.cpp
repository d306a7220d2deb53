#include "rewards/WheelOne.h"

#include <string>

#include "core/Enums.h"
#include "core/ExtensionManager.h"
#include "engine/EnumNames.h"
#include "ui/LanguageManager.h"
#include "ui/SpriteManager.h"

namespace Out_Module {

WheelOne::WheelOne(engine::ui::View& view)
    : ViewBinder(PanelType::WheelPanel, view, ErrorPath::BelowRow),
      VX_BIND(iconImage, "Icon"),
      VX_BIND(numText, "Text"),
      view_(view) {}

engine::ui::View& WheelOne::Rect() {
    if (!rect_) rect_ = &view_;
    return *rect_;
}

void WheelOne::Init(int reward, int num) {
    const auto kind = static_cast<Reward>(reward);
    SpriteManager::SetImage(iconImage, SpriteManager::GetSprite(SpriteAtlas_Name::Wheel, engine::EnumName(kind)));
    // Amounts read as on every other screen: cash with the decimals the counters show, counts grouped, both in
    // the language's marks.
    if (kind == Reward::Cash)
        numText.SetText("x" + ExtensionManager::GetCashShowString(num, false));
    else if (kind == Reward::Empty)
        numText.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::Wheel_sorry));
    else
        numText.SetText("x" + ExtensionManager::GetTokenShowString(num));
}

}  // namespace Out_Module

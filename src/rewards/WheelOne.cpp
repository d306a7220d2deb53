/*
 * Shows one wheel sector from a reward kind and a number. The constructor binds picture and label
 * once, and Init overwrites both, so a sector can be filled again with another prize.
 */
#include "rewards/WheelOne.h"

#include <string>

#include "core/Enums.h"
#include "core/ExtensionManager.h"
#include "engine/EnumNames.h"
#include "ui/LanguageManager.h"
#include "ui/SpriteManager.h"
#include "ui/UIPanel.h"

namespace Out_Module {
namespace {

// The two failures have their own wording, so the error tells an absent view from one that has no
// component of type T.
template <class T>
T& Part(engine::ui::View& view, std::string_view path) {
    engine::ui::View* part = view.Find(path);
    const std::string where = std::string(view.Name()) + "/" + std::string(path);
    if (!part) throw PanelBindError(PanelType::WheelPanel, where, "is missing");
    if (T* component = part->Get<T>()) return *component;
    throw PanelBindError(PanelType::WheelPanel, where, "lacks a component");
}

}  // namespace

WheelOne::WheelOne(engine::ui::View& view)
    : iconImage(Part<engine::ui::Image>(view, "Icon")), numText(Part<engine::ui::Text>(view, "Text")), view_(view) {}

engine::ui::View& WheelOne::Rect() {
    if (!rect_) rect_ = &view_;
    return *rect_;
}

void WheelOne::Init(int reward, int num) {
    const auto kind = static_cast<Reward>(reward);
    SpriteManager::SetImage(iconImage, SpriteManager::GetSprite(SpriteAtlas_Name::Wheel, engine::EnumName(kind)));
    // Cash has its own formatting and the empty sector ignores num; for other kinds an amount of 5
    // reads "x5".
    if (kind == Reward::Cash)
        numText.SetText("x" + ExtensionManager::GetWheelCashShowString(num));
    else if (kind == Reward::Empty)
        numText.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::Wheel_sorry));
    else
        numText.SetText("x" + std::to_string(num));
}

}  // namespace Out_Module

#include "rewards/GiftItem.h"

#include <string>

#include "config/ConfigManager.h"
#include "core/ExtensionManager.h"
#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "ui/SpriteManager.h"
#include "ui/UIPanel.h"

namespace Out_Module {
namespace {

template <class T>
T& Require(engine::ui::View& row, std::string_view path) {
    engine::ui::View* view = row.Find(path);
    T* component = view ? view->Get<T>() : nullptr;
    if (!component) throw PanelBindError(PanelType::DrawPhonePanel, row.Name() + "/" + std::string(path), "is missing");
    return *component;
}

}  // namespace

GiftItem::GiftItem(engine::ui::View& row)
    : iconImage(Require<engine::ui::Image>(row, "Icon")),
      nameText(Require<engine::ui::Text>(row, "Name")),
      progressSlider(Require<engine::ui::Slider>(row, "Bar")),
      progressText(Require<engine::ui::Text>(row, "Bar/Text")) {}

void GiftItem::Init(int gift, int giftTarget) {
    const auto kind = static_cast<Reward>(gift);
    SpriteManager::SetImage(iconImage, SpriteManager::GetSprite(SpriteAtlas_Name::DrawPhone, "Gift_" + std::string(engine::EnumName(kind))));
    nameText.SetText(ConfigManager::GetRewardDescription(kind));
    target = giftTarget;
}

void GiftItem::SetProgress(int current) {
    if (target == 0) {
        engine::Log::Error("target is 0");
        return;
    }
    progressSlider.SetValueWithoutNotify(static_cast<float>(current) / static_cast<float>(target));
    progressText.SetText(ExtensionManager::GetTokenShowString(current) + "/" + ExtensionManager::GetTokenShowString(target));
}

}  // namespace Out_Module

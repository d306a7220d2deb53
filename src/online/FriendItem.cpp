#include "online/FriendItem.h"

#include <stdexcept>

#include "online/HeadIcon.h"
#include "ui/LanguageManager.h"
#include "ui/SpriteManager.h"
#include "ui/ToolManager.h"

namespace Out_Module {
namespace {

template <class T>
T& Part(engine::ui::View& row, std::string_view path) {
    engine::ui::View* view = row.Find(path);
    T* component = view ? view->Get<T>() : nullptr;
    if (!component) throw std::runtime_error("friend row: no part at '" + std::string(path) + "'");
    return *component;
}

}  // namespace

void SetFriendStar(engine::ui::Image& star, int distance) {
    SpriteManager::SetImage(star,
                            SpriteManager::GetSprite(SpriteAtlas_Name::Friend,
                                                     distance == 1 ? "direct_friend" : "indirect_friend"));
    star.SetNativeSize();
}

void SetPlainName(engine::ui::Text& text, const std::string& name) { ToolManager::SetNameText(text, name); }

FriendItem::FriendItem(engine::ui::View& row)
    : head_iconImage(Part<engine::ui::Image>(row, "Head")),
      starImage(Part<engine::ui::Image>(row, "Head/Star")),
      nameText(Part<engine::ui::Text>(row, "NameClip/Name")),
      dateText(Part<engine::ui::Text>(row, "Level")),
      levelText(Part<engine::ui::Text>(row, "Coins")),
      row_(&row) {}

void FriendItem::Init(int head_icon_id, int distance, const std::string& name, const std::string&, int level,
                      int sumpt) {
    SpriteManager::SetImage(head_iconImage, HeadIcon::Get(SpriteAtlas_Name::Friend, head_icon_id));
    SetFriendStar(starImage, distance);
    SetPlainName(nameText, name);
    dateText.SetText(
        LanguageManager::Format(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::Lv), level));
    levelText.SetText(std::to_string(sumpt) + " " +
                      LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::PT));
}

}  // namespace Out_Module

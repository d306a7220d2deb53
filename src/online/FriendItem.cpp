/*
 * Friend rows are bound once and refilled through Init, and the star and name helpers here are
 * shared with FriendInviteRecordItem::Init, so both kinds of row pick stars and show names alike.
 */
#include "online/FriendItem.h"


#include "online/HeadIcon.h"
#include "ui/LanguageManager.h"
#include "ui/SpriteManager.h"
#include "ui/ToolManager.h"

namespace Out_Module {

void SetFriendStar(engine::ui::Image& star, int distance) {
    SpriteManager::SetImage(star,
                            SpriteManager::GetSprite(SpriteAtlas_Name::Friend,
                                                     distance == 1 ? "direct_friend" : "indirect_friend"));
    // Comes after SetImage because the natural size is taken from the sprite now in place.
    star.SetNativeSize();
}

void SetPlainName(engine::ui::Text& text, const std::string& name) { ToolManager::SetNameText(text, name); }

FriendItem::FriendItem(engine::ui::View& row)
    : ViewBinder(PanelType::FriendList, row, ErrorPath::BelowRow),
      VX_BIND(head_iconImage, "Head"),
      VX_BIND(starImage, "Head/Star"),
      VX_BIND(nameText, "NameClip/Name"),
      VX_BIND(dateText, "Level"),
      VX_BIND(levelText, "Coins"),
      row_(&row) {}

void FriendItem::Init(int head_icon_id, int distance, const std::string& name, const std::string&, int level,
                      int sumpt) {
    SpriteManager::SetImage(head_iconImage, HeadIcon::Get(SpriteAtlas_Name::Friend, head_icon_id));
    SetFriendStar(starImage, distance);
    SetPlainName(nameText, name);
    // dateText is the view at "Level" and shows the level; levelText is the view at "Coins" and
    // shows the coin sum.
    dateText.SetText(
        LanguageManager::Format(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::Lv), level));
    levelText.SetText(std::to_string(sumpt) + " " +
                      LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::PT));
}

}  // namespace Out_Module

/*
 * Each contributor row is a set of view references resolved once by the constructor; Init then
 * overwrites avatar, name, reward and star, so one row can serve a different friend at each
 * refresh.
 */
#include "online/FriendInviteRecordItem.h"


#include "core/ExtensionManager.h"
#include "online/FriendItem.h"
#include "online/HeadIcon.h"
#include "ui/LanguageManager.h"
#include "ui/SpriteManager.h"

namespace Out_Module {

// The row must outlive this item, which keeps only references and a plain pointer to it.
FriendInviteRecordItem::FriendInviteRecordItem(engine::ui::View& row)
    : ViewBinder(PanelType::Friend, row, ErrorPath::BelowRow),
      VX_BIND(head_iconImage, "Head"),
      VX_BIND(starImage, "Head/Star"),
      VX_BIND(nameText, "NameClip/Name"),
      VX_BIND(idText, "Id"),
      VX_BIND(reward_pt_numText, "Reward"),
      row_(&row) {}

void FriendInviteRecordItem::Init(int head_icon_id, const std::string& name, int rewardPtNum, int distance) {
    SpriteManager::SetImage(head_iconImage, HeadIcon::Get(SpriteAtlas_Name::Friend, head_icon_id));
    SetPlainName(nameText, name);
    // The unit is the localised one, shown once.
    reward_pt_numText.SetText(
        LanguageManager::Format(RewardPattern, ExtensionManager::GetTokenShowString(rewardPtNum),
                                LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::PT)));
    // Distance 1 gives the direct star, any other value the indirect one.
    SetFriendStar(starImage, distance);
}

}  // namespace Out_Module

/*
 * Binds a row's parts by path once, at construction, and later rewrites their contents, so the
 * same row can be refilled for another friend.
 */
#include "online/FriendInviteRecordItem.h"

#include <stdexcept>

#include "core/ExtensionManager.h"
#include "online/FriendItem.h"
#include "online/HeadIcon.h"
#include "ui/LanguageManager.h"
#include "ui/SpriteManager.h"

namespace Out_Module {
namespace {

// A missing view and a view without a T end in the same exception, which names the path, so a
// template mismatch shows when the row is bound.
template <class T>
T& Part(engine::ui::View& row, std::string_view path) {
    engine::ui::View* view = row.Find(path);
    T* component = view ? view->Get<T>() : nullptr;
    if (!component) throw std::runtime_error("record row: no part at '" + std::string(path) + "'");
    return *component;
}

}  // namespace

FriendInviteRecordItem::FriendInviteRecordItem(engine::ui::View& row)
    : head_iconImage(Part<engine::ui::Image>(row, "Head")),
      starImage(Part<engine::ui::Image>(row, "Head/Star")),
      nameText(Part<engine::ui::Text>(row, "NameClip/Name")),
      idText(Part<engine::ui::Text>(row, "Id")),
      reward_pt_numText(Part<engine::ui::Text>(row, "Reward")),
      row_(&row) {}

// Rewrites four of the parts and does not touch idText; showing or hiding the row is left to the
// caller, through Row().
void FriendInviteRecordItem::Init(int head_icon_id, const std::string& name, int rewardPtNum, int distance) {
    SpriteManager::SetImage(head_iconImage, HeadIcon::Get(SpriteAtlas_Name::Friend, head_icon_id));
    SetPlainName(nameText, name);
    // The unit is the localised one, shown once.
    reward_pt_numText.SetText(
        LanguageManager::Format(RewardPattern, ExtensionManager::GetTokenShowString(rewardPtNum),
                                LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::PT)));
    SetFriendStar(starImage, distance);
}

}  // namespace Out_Module

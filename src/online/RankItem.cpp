/*
 * Keeps one leaderboard row's views and its last position and score in step, so the same row
 * object can be filled, renumbered and emptied repeatedly.
 */
#include "online/RankItem.h"

#include <string>

#include "ui/LanguageManager.h"
#include "core/ExtensionManager.h"
#include "ui/ToolManager.h"

namespace Out_Module {

RankItem::RankItem(engine::ui::View& row)
    : ViewBinder(PanelType::RankPanel, row, ErrorPath::BelowRow),
      VX_BIND(textOrder, "Order"),
      VX_BIND(imageHead, "Head"),
      VX_BIND(textName, "Name"),
      VX_BIND(textScore, "Score") {
    orderBuffer_.reserve(32);
}

void RankItem::Init(int newOrder, const Sprite* head, std::string_view name, int bingoNum) {
    RefreshOrder(newOrder);
    imageHead.Owner().SetActive(true);
    SpriteManager::SetImage(imageHead, head);
    ToolManager::SetNameText(textName, name);
    textScore.SetText(ExtensionManager::GetTokenShowString(bingoNum < 0 ? 0 : bingoNum));
    // Keeps the raw score while the text shows the clamped one: for -5 the row shows 0, yet
    // GetBingoNum returns -5.
    bingonum = bingoNum;
}

void RankItem::RefreshOrder(int newOrder) {
    order = newOrder;
    LanguageManager::FormatTo(orderBuffer_, LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::Rank_Order), newOrder);
    textOrder.SetText(orderBuffer_);
}

void RankItem::SetWhite() {
    // Clears only the views; order and bingonum keep their last values until the next Init.
    textOrder.SetText({});
    textName.SetText({});
    textScore.SetText({});
    imageHead.Owner().SetActive(false);
}

}  // namespace Out_Module

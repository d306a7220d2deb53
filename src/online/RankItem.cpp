#include "online/RankItem.h"

#include <string>

#include "ui/LanguageManager.h"
#include "core/ExtensionManager.h"
#include "ui/ToolManager.h"
#include "ui/UIPanel.h"

namespace Out_Module {
namespace {

template <class T>
T& Require(engine::ui::View& row, std::string_view path) {
    engine::ui::View* view = row.Find(path);
    T* component = view ? view->Get<T>() : nullptr;
    if (!component) throw PanelBindError(PanelType::RankPanel, row.Name() + "/" + std::string(path), "is missing");
    return *component;
}


}  // namespace

RankItem::RankItem(engine::ui::View& row)
    : textOrder(Require<engine::ui::Text>(row, "Order")),
      imageHead(Require<engine::ui::Image>(row, "Head")),
      textName(Require<engine::ui::Text>(row, "Name")),
      textScore(Require<engine::ui::Text>(row, "Score")) {
    orderBuffer_.reserve(32);
}

void RankItem::Init(int newOrder, const Sprite* head, std::string_view name, int bingoNum) {
    RefreshOrder(newOrder);
    imageHead.Owner().SetActive(true);
    SpriteManager::SetImage(imageHead, head);
    ToolManager::SetNameText(textName, name);
    textScore.SetText(ExtensionManager::GetTokenShowString(bingoNum < 0 ? 0 : bingoNum));
    bingonum = bingoNum;
}

void RankItem::RefreshOrder(int newOrder) {
    order = newOrder;
    LanguageManager::FormatTo(orderBuffer_, LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::Rank_Order), newOrder);
    textOrder.SetText(orderBuffer_);
}

void RankItem::SetWhite() {
    textOrder.SetText({});
    textName.SetText({});
    textScore.SetText({});
    imageHead.Owner().SetActive(false);
}

}  // namespace Out_Module

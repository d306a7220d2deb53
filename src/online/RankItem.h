#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/SpriteManager.h"
#include "ui/ViewBinder.h"

namespace Out_Module {

// One row of the leaderboard: position, avatar, name and bingo count.
class RankItem : public engine::ui::Component, private ViewBinder {
public:
    // Binds the row's views (Order, Head, Name, Score); throws PanelBindError.
    explicit RankItem(engine::ui::View& row);

    std::string_view TypeName() const override { return "RankItem"; }

    // Fills the row; `head` is the avatar's sprite (none hides it). A negative score shows as 0.
    void Init(int order, const Sprite* head, std::string_view name, int bingoNum);
    // Shows another position only.
    void RefreshOrder(int order);
    // Empties the row: no texts, no avatar.
    void SetWhite();
    int GetOrder() const { return order; }
    int GetBingoNum() const { return bingonum; }

    engine::ui::Text& textOrder;
    engine::ui::Image& imageHead;
    engine::ui::Text& textName;
    engine::ui::Text& textScore;
    int order = 0;
    int bingonum = 0;

private:
    // Reused for the position text, so refilling a row while the board scrolls allocates nothing.
    std::string orderBuffer_;
};

}  // namespace Out_Module

/*
 * Wraps one cell view of the track so that its background and prize card can be changed. The
 * constructor looks up the parts once and throws if one is missing, so the setters use them
 * unchecked.
 */
#include "dice/Mini_DiceGridItem.h"

#include <stdexcept>
#include <string>

namespace Out_Module {

namespace {

// A null view and a view without an Image fail alike, so the result of Find can be passed straight
// in.
engine::ui::Image& ImageOf(engine::ui::View* view, const engine::ui::View& cell, const char* what) {
    engine::ui::Image* image = view ? view->Get<engine::ui::Image>() : nullptr;
    if (!image) throw std::runtime_error("dice cell " + cell.Name() + " has no " + what + " image");
    return *image;
}

}  // namespace

Mini_DiceGridItem::Mini_DiceGridItem(engine::ui::View& cell)
    : bgImage(&ImageOf(&cell, cell, "background")),
      rewardImage(&ImageOf(cell.Find("card"), cell, "card")),
      shadow(cell.Find("shadow")),
      _rect(&cell) {
    if (!shadow) throw std::runtime_error("dice cell " + cell.Name() + " has no shadow");
}

void Mini_DiceGridItem::SetBg(const Sprite* sprite) { SpriteManager::SetImage(*bgImage, sprite); }

void Mini_DiceGridItem::SetReward(const Sprite* sprite) {
    SpriteManager::SetImage(*rewardImage, sprite);
    rewardImage->Owner().SetActive(sprite != nullptr);
    shadow->SetActive(sprite != nullptr);
}

}  // namespace Out_Module

/*
 * Binds the icon and number of one summary line and fills them from a reward kind and its amount.
 */
#include "screens/GameOverItemOne.h"

#include "core/ExtensionManager.h"
#include "engine/EnumNames.h"
#include "ui/LanguageManager.h"
#include "ui/SpriteManager.h"

namespace Out_Module {

GameOverItemOne::GameOverItemOne(engine::ui::View& line)
    : ViewBinder(PanelType::GameOverPanel, line, ErrorPath::BelowRow),
      VX_BIND(iconImage, "Icon"),
      VX_BIND(numText, "Num"),
      line_(&line) {}

void GameOverItemOne::Init(Reward kind, int amount) {
    // The sprite's name is the enumerator's own name, so renaming a Reward value also needs a
    // sprite of the new name in the atlas, or the lookup no longer matches.
    SpriteManager::SetImage(iconImage, SpriteManager::GetSprite(SpriteAtlas_Name::BackToMain, engine::EnumName(kind)));
    if (kind == Reward::Cash) {
        numText.SetText(LanguageManager::Format(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::Money_Symbol),
                                                ExtensionManager::GetCashShowString(amount, false)));
    } else {
        numText.SetText(ExtensionManager::GetTokenShowString(amount));
    }
}

}  // namespace Out_Module

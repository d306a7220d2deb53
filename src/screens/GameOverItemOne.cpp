/*
 * Binds one summary line and writes a reward's picture and amount into it. The views belong to the
 * line passed in, so that line must outlive this object, and Init can be called again to show
 * another reward.
 */
#include "screens/GameOverItemOne.h"

#include "core/ExtensionManager.h"
#include "engine/EnumNames.h"
#include "ui/LanguageManager.h"
#include "ui/SpriteManager.h"
#include "ui/UIPanel.h"

namespace Out_Module {

namespace {

// A missing view and a missing component share one error, which names the line and the part.
template <class T>
T& Part(engine::ui::View& line, const char* name) {
    engine::ui::View* view = line.Find(name);
    T* component = view ? view->Get<T>() : nullptr;
    if (!component) throw PanelBindError(PanelType::GameOverPanel, line.Name() + "/" + name, "is missing or incomplete");
    return *component;
}

}  // namespace

GameOverItemOne::GameOverItemOne(engine::ui::View& line)
    : iconImage(Part<engine::ui::Image>(line, "Icon")), numText(Part<engine::ui::Text>(line, "Num")), line_(&line) {}

void GameOverItemOne::Init(Reward kind, int amount) {
    SpriteManager::SetImage(iconImage, SpriteManager::GetSprite(SpriteAtlas_Name::BackToMain, engine::EnumName(kind)));
    // Cash is formatted as a number first and then placed into the localised money pattern, so the
    // symbol's position follows the language.
    if (kind == Reward::Cash) {
        numText.SetText(LanguageManager::Format(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::Money_Symbol),
                                                ExtensionManager::GetCashShowString(amount, false)));
    } else {
        numText.SetText(ExtensionManager::GetTokenShowString(amount));
    }
}

}  // namespace Out_Module

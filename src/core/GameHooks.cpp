#include "core/GameHooks.h"

namespace Out_Module {

void GameHooks::ShowPanel(PanelType panel, PanelType from, const std::vector<int>& args) const {
    if (showPanel) showPanel(panel, from, args);
}

void GameHooks::SendMessageToPanel(PanelType from, PanelType target, const std::vector<int>& args) const {
    if (sendMessageToPanel) sendMessageToPanel(from, target, args);
}

bool GameHooks::PanelShow(PanelType panel) const { return panelShow && panelShow(panel); }

void GameHooks::LanguageInit() const {
    if (languageInit) languageInit();
}

std::string GameHooks::Text(LanguageAreaEnum key) const { return localizedText ? localizedText(key) : std::string(); }

int GameHooks::LanguageIndex() const { return languageIndex ? languageIndex() : 0; }

void GameHooks::SendEvent(const char* token, EventParams params) const {
    if (sendEvent) sendEvent(token, std::move(params));
}

std::vector<Mini_Dice_GridType> GameHooks::DrawDiceBoard() const {
    return drawDiceBoard ? drawDiceBoard() : std::vector<Mini_Dice_GridType>();
}

std::vector<Reward> GameHooks::DrawLuckySpinSlots() const {
    return drawLuckySpinSlots ? drawLuckySpinSlots() : std::vector<Reward>();
}

int GameHooks::SpinEnergyCost() const { return spinEnergyCost ? spinEnergyCost() : 0; }

std::string GameHooks::DrawRivalName() const { return drawRivalName ? drawRivalName() : std::string(); }

std::vector<int> GameHooks::TaskTypes() const { return taskTypes ? taskTypes() : std::vector<int>(); }

std::vector<int> GameHooks::TaskIds() const { return taskIds ? taskIds() : std::vector<int>(); }

}  // namespace Out_Module

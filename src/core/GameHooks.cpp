/*
 * Sends each request to its hook if one is set, and otherwise to UIManager or LanguageManager. The
 * choice is made anew on each call, so a hook set or cleared at run time takes effect at once.
 */
#include "core/GameHooks.h"

#include "ui/LanguageManager.h"
#include "ui/UIManager.h"

namespace Out_Module {

void GameHooks::ShowPanel(PanelType panel, PanelType from, const std::vector<int>& args) const {
    if (showPanel) showPanel(panel, from, args);
    else UIManager::ShowPanel(panel, from, args);
}

void GameHooks::SendMessageToPanel(PanelType from, PanelType target, const std::vector<int>& args) const {
    if (sendMessageToPanel) sendMessageToPanel(from, target, args);
    else UIManager::SendMessageToPanel(from, target, args);
}

bool GameHooks::PanelShow(PanelType panel) const { return panelShow ? panelShow(panel) : UIManager::PanelShow(panel); }

void GameHooks::LanguageInit() const {
    if (languageInit) languageInit();
    else LanguageManager::Init();
}

std::string GameHooks::Text(LanguageAreaEnum key) const {
    return localizedText ? localizedText(key) : LanguageManager::GetMultiLanguageByArea(key);
}

int GameHooks::LanguageIndex() const {
    // Both sources must number the languages alike, with English at 0, because the cash formatter
    // compares this index with 0.
    return languageIndex ? languageIndex() : static_cast<int>(LanguageManager::currentLanguage);
}

}  // namespace Out_Module

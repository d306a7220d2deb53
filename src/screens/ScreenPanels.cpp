/*
 * Pairs nine panel types with the controller classes behind them, one template call per pair, so
 * the panel registry can later be asked for a screen by its enum value alone.
 */
#include "screens/ScreenPanels.h"

#include "screens/Base_MainPanel.h"
#include "screens/MainMenuPanel.h"
#include "screens/Pop_BackMainPanel.h"
#include "screens/Pop_GameOverPanel.h"
#include "screens/Pop_GuidePanel.h"
#include "screens/Pop_HelpPanel.h"
#include "screens/Pop_LoadingPanel.h"
#include "screens/Pop_RateusPanel.h"
#include "screens/Pop_SettingPanel.h"
#include "ui/PanelRegistry.h"

namespace Out_Module {

void RegisterScreenPanels() {
    PanelRegistry::Register<Pop_LoadingPanel>(PanelType::LoadingPanel);
    PanelRegistry::Register<MainMenuPanel>(PanelType::MainMenu);
    // Enum and class names do not always match: MainPanel is served by Base_MainPanel here, and
    // BackToMainPanel by Pop_BackMainPanel below.
    PanelRegistry::Register<Base_MainPanel>(PanelType::MainPanel);
    PanelRegistry::Register<Pop_SettingPanel>(PanelType::SettingPanel);
    PanelRegistry::Register<Pop_RateusPanel>(PanelType::RateusPanel);
    PanelRegistry::Register<Pop_GuidePanel>(PanelType::GuidePanel);
    PanelRegistry::Register<Pop_GameOverPanel>(PanelType::GameOverPanel);
    PanelRegistry::Register<Pop_BackMainPanel>(PanelType::BackToMainPanel);
    PanelRegistry::Register<Pop_HelpPanel>(PanelType::HelpPanel);
}

}  // namespace Out_Module

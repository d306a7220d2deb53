/*
 * Ties each main screen to what the panel registry needs to build it: a panel type, a template
 * path, a layer and a controller class. The controller headers are included here because
 * ControllerOf is instantiated with each class, so a new screen needs both its include and its
 * row.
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
    // Only the main menu and the main panel sit on layers of their own; the other rows share the
    // Pop layer. A row's type, path and controller must be kept matched by hand, as their names
    // can differ: BackToMainPanel goes with BackMainPanel and Pop_BackMainPanel.
    PanelRegistry::Register({
        {PanelType::LoadingPanel, "PopPanel/LoadingPanel", PanelLayer::Pop, "Main", ControllerOf<Pop_LoadingPanel>()},
        {PanelType::MainMenu, "Menu", PanelLayer::Menu, "MainMenu", ControllerOf<MainMenuPanel>()},
        {PanelType::MainPanel, "BasePanel/MainPanel", PanelLayer::Base, "Main", ControllerOf<Base_MainPanel>()},
        {PanelType::SettingPanel, "PopPanel/SettingPanel", PanelLayer::Pop, "Setting", ControllerOf<Pop_SettingPanel>()},
        {PanelType::RateusPanel, "PopPanel/RateusPanel", PanelLayer::Pop, "Setting", ControllerOf<Pop_RateusPanel>()},
        {PanelType::GuidePanel, "PopPanel/GuidePanel", PanelLayer::Pop, "Guide", ControllerOf<Pop_GuidePanel>()},
        {PanelType::GameOverPanel, "PopPanel/GameOverPanel", PanelLayer::Pop, "BackMain", ControllerOf<Pop_GameOverPanel>()},
        {PanelType::BackToMainPanel, "PopPanel/BackMainPanel", PanelLayer::Pop, "BackMain", ControllerOf<Pop_BackMainPanel>()},
        {PanelType::HelpPanel, "PopPanel/HelpPanel", PanelLayer::Pop, "Help", ControllerOf<Pop_HelpPanel>()},
    });
}

}  // namespace Out_Module

/*
 * Pairs five panel types with their controller classes in the panel registry; each type matches
 * the one that class's constructor passes to UIPanel, so change both together.
 */
#include "online/OnlinePanels.h"

#include "online/FriendList.h"
#include "online/Friends.h"
#include "online/InviteOk.h"
#include "online/Pop_FriendHelpPanel.h"
#include "online/Pop_RankPanel.h"
#include "ui/PanelRegistry.h"

namespace Out_Module {

void RegisterOnlinePanels() {
    PanelRegistry::Register<Friends>(PanelType::Friend);
    PanelRegistry::Register<FriendList>(PanelType::FriendList);
    PanelRegistry::Register<InviteOk>(PanelType::FriendInviteOk);
    PanelRegistry::Register<Pop_FriendHelpPanel>(PanelType::FriendHelpPanel);
    PanelRegistry::Register<Pop_RankPanel>(PanelType::RankPanel);
}

}  // namespace Out_Module

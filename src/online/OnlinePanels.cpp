/*
 * Ties each online panel type to its prefab path, its layer and the controller class built for it,
 * in one registration call. The rank panel is the one entry that names "Setting" rather than
 * "Friend", matching the sheet its controller takes avatars from.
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
    PanelRegistry::Register({
        {PanelType::Friend, "PopPanel/Friend", PanelLayer::Pop, "Friend", ControllerOf<Friends>()},
        {PanelType::FriendList, "PopPanel/FriendList", PanelLayer::Pop, "Friend", ControllerOf<FriendList>()},
        {PanelType::FriendInviteOk, "PopPanel/FriendInviteOk", PanelLayer::Pop, "Friend", ControllerOf<InviteOk>()},
        {PanelType::FriendHelpPanel, "PopPanel/FriendHelpPanel", PanelLayer::Pop, "Friend", ControllerOf<Pop_FriendHelpPanel>()},
        {PanelType::RankPanel, "PopPanel/RankPanel", PanelLayer::Pop, "Setting", ControllerOf<Pop_RankPanel>()},
    });
}

}  // namespace Out_Module

#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/GameServices.h"
#include "online/Server_RequestType.h"

namespace Out_Module {

class Server;
struct AllData_FriendData_Friend;

// The online folder's state for one game lifetime, behind the static names of Server, FriendList and
// Friends.
struct OnlineState {
    OnlineState();
    ~OnlineState();

    Server* serverInstance = nullptr;
    std::string localCountry;
    bool isConnecting = false;
    std::map<Server_RequestType, std::string> getdata_uri_dic;
    std::function<std::string()> advertisingIdQuery;
    double connectTimeoutSeconds = 10.0;
    double totalTimeoutSeconds = 20.0;
    std::vector<AllData_FriendData_Friend> direct_friend_list;
    std::vector<AllData_FriendData_Friend> indirect_friend_list;
    bool inviteRewardOfferHeld = false;
};

// The online folder's state of the current game lifetime (owned by GameServices).
inline OnlineState& onlineState() { return GameStateSlot<OnlineState>::Get(); }

}  // namespace Out_Module

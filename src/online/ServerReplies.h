#pragma once

#include <string>

#include "core/AllData_FriendData.h"
#include "engine/JsonMapper.h"

namespace Out_Module {

// The event service's answer to "where is this player": the address it saw and its country code.
struct LocalCountryData {
    std::string ip;
    std::string country;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(ip);
        VX_JSON_FIELD(country);
    }
};

// The game service's answer to the friend-data request.
struct ReceiveFriendData {
    AllData_FriendData invite_data;
    std::string self_code;
    std::string uuid;
    std::string user_name;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(invite_data);
        VX_JSON_FIELD(self_code);
        VX_JSON_FIELD(uuid);
        VX_JSON_FIELD(user_name);
    }
};

// The game service's answer to an invitation-reward claim: the new balance and the rewards claimed so far.
struct ReceiveGetInviteRewardData {
    double user_total = 0;
    int invite_reward_num = 0;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(user_total);
        VX_JSON_FIELD(invite_reward_num);
    }
};

// The game service's answer to a rename: the name it stored.
struct ReceiveRenameData {
    std::string user_name;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(user_name);
    }
};

// The event service's answer to the A/B request; `code` 0 means the mode in `abtest` holds.
struct ReceiveABTestData {
    std::string os_name;
    std::string app_name;
    std::string version;
    std::string abtest;
    int code = 0;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(os_name);
        VX_JSON_FIELD(app_name);
        VX_JSON_FIELD(version);
        VX_JSON_FIELD(abtest);
        VX_JSON_FIELD(code);
    }
};

// The names of the A/B request's form fields (the request goes out as a form, not as this record).
struct SendABTestRequestData {
    std::string app_name;
    std::string version;
    std::string device_id;
    std::string os_name;
};

}  // namespace Out_Module

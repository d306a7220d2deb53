#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/AllData_FriendData.h"
#include "engine/JsonMapper.h"
#include "online/Server_RequestType.h"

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

// What the body of a successful reply came to.
struct ReplyOutcome {
    enum class Kind {
        Stored,        // it is what the request asks for, and what it carries is stored
        ServiceError,  // the service's error form, a negative integer; nothing is stored
        Unexpected,    // anything else; nothing is stored
    };
    Kind kind = Kind::Unexpected;
    // ServiceError: the code as the service sent it (surrounding white space left out), e.g. "-3".
    std::string errorCode;
};

// The service's error code when the body is a negative integer (its only error form).
std::optional<std::string> ServiceErrorCode(std::string_view body);
// True for a body that can be the player's id: one visible ASCII word of sensible length, not an error code.
bool IsPlayerId(std::string_view body);
// The country of an event-service country reply, lower case; none unless it is a few ASCII letters.
std::optional<std::string> CountryCode(std::string_view body);
// Maps a reply of a form request (friend data, invitation reward, rename, A/B mode) and stores what it
// carries; false (nothing stored) when the body is not the object that type answers with.
bool StoreReplyRecord(Server_RequestType type, std::string_view body);
// Takes the body of a successful reply of any request type, as the request task does when it arrives: the
// error form, then the id (stored only while none is), the country (kept for the run) or the mapped record.
ReplyOutcome TakeReply(Server_RequestType type, std::string_view body);

}  // namespace Out_Module

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FriendDataRanges.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/GameServices.h"
#include "core/SaveManager.h"
#include "engine/EnumNames.h"
#include "engine/MemoryKeyValueStore.h"
#include "fuzz/FuzzTarget.h"
#include "online/Server.h"
#include "online/ServerReplies.h"

namespace {

using Out_Module::ReplyOutcome;
using Out_Module::SaveData;
using Out_Module::SaveManager;
using Out_Module::Server;
using Out_Module::Server_RequestType;

// The part of the record the online services write.
struct OnlineFields {
    Out_Module::AllData_FriendData friendData;
    std::string inviteCode, uuid;
    std::optional<std::string> user_name;
    std::string mode;
    bool operator==(const OnlineFields&) const = default;
};

OnlineFields Online(const SaveData& d) {
    return {d.friendData, d.inviteCode, d.uuid, d.user_name, d.mode};
}

bool LowerLetters(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The service's error form as it was sent: a minus sign and digits, not all of them zero.
bool NegativeIntegerText(std::string_view text) {
    return text.size() >= 2 && text.front() == '-' &&
           std::all_of(text.begin() + 1, text.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           text.find_first_not_of('0', 1) != std::string_view::npos;
}

// One reply of `type` with `body` arriving for a player whose record holds `storedId`.
void TakeOne(Server_RequestType type, std::string_view body, const std::string& storedId) {
    // A new player's record, made once: starting from a copy keeps the target quick.
    static const SaveData newPlayer = [] {
        engine::MemoryKeyValueStore scratch;
        Out_Module::GameServices::ResetForTests();
        SaveManager::SetStore(&scratch);
        SaveManager::Init();
        SaveData made = *SaveManager::saveData;
        Out_Module::GameServices::ResetForTests();
        return made;
    }();
    engine::MemoryKeyValueStore store;
    Out_Module::GameServices::ResetForTests();
    SaveManager::SetStore(&store);
    SaveManager::saveData = std::make_unique<SaveData>(newPlayer);
    SaveData& d = *SaveManager::saveData;
    d.uuid = storedId;
    const OnlineFields before = Online(d);

    ReplyOutcome outcome;
    try {
        outcome = Out_Module::TakeReply(type, body);
    } catch (...) {
        __builtin_trap();  // a reply never throws out of the request task
    }
    const OnlineFields after = Online(*SaveManager::saveData);

    if (outcome.kind != ReplyOutcome::Kind::Stored) {
        // An error code or an odd body changes nothing, and only the error form carries a code.
        if (after != before || !Server::localCountry.empty()) __builtin_trap();
        if ((outcome.kind == ReplyOutcome::Kind::ServiceError) != !outcome.errorCode.empty()) __builtin_trap();
        if (outcome.kind == ReplyOutcome::Kind::ServiceError &&
            (!NegativeIntegerText(outcome.errorCode) || body.find(outcome.errorCode) == std::string_view::npos))
            __builtin_trap();
    } else {
        switch (type) {
            case Server_RequestType::GetUUID: {
                // The id is the body without the white space around it.
                const std::size_t first = body.find_first_not_of(" \t\r\n");
                const std::size_t last = body.find_last_not_of(" \t\r\n");
                const std::string id(first == std::string_view::npos ? std::string_view() : body.substr(first, last - first + 1));
                if (after.uuid != (storedId.empty() ? id : storedId)) __builtin_trap();
                break;
            }
            case Server_RequestType::GetLocalCountry:
                if (after != before || Server::localCountry.size() > 8 || !LowerLetters(Server::localCountry))
                    __builtin_trap();
                break;
            case Server_RequestType::FriendData: {
                const auto& conf = after.friendData.reward_conf;
                if (!after.friendData.hasGet || !engine::EnumDefined(conf.lt_flag_type) ||
                    !engine::EnumDefined(conf.gt_flag_type) || !engine::EnumDefined(conf.end_flag_type) ||
                    after.friendData.two_user_list.size() > 5000)
                    __builtin_trap();
                break;
            }
            default:
                break;
        }
        // Every number stored from a reply already lies inside its field's range.
        if (type == Server_RequestType::FriendData || type == Server_RequestType::GetInviteReward) {
            Out_Module::AllData_FriendData clamped = after.friendData;
            std::vector<std::string> changed;
            Out_Module::ClampFriendData(clamped, &changed);
            if (!changed.empty()) __builtin_trap();
        }
    }
    // Whatever is stored, the player id stays one the services can file the player under.
    if (!after.uuid.empty() && !Out_Module::IsPlayerId(after.uuid)) __builtin_trap();
    if (!storedId.empty() && after.uuid.empty()) __builtin_trap();

    // What a reply stored is saved, and the next launch loads it as a sound record holding the same.
    if (outcome.kind == ReplyOutcome::Kind::Stored && after != before) {
        SaveManager::Save();
        Out_Module::GameServices::ResetForTests();
        SaveManager::SetStore(&store);
        SaveManager::Init();
        if (SaveManager::LastLoadOutcome() != SaveManager::LoadOutcome::Loaded) __builtin_trap();
        if (Online(*SaveManager::saveData) != after) __builtin_trap();
    }

    Out_Module::GameServices::ResetForTests();
}

}  // namespace

// A reply body of any content, as the reply of every request type (each within the size the client accepts
// for that type), for a player with an id and, for the id request, one without.
VX_FUZZ_TARGET(server_replies) {
    for (const auto& [type, name] : engine::EnumTable<Server_RequestType>::kEntries) {
        (void)name;
        if (input.size() > Server::MaxReplyBytes(type)) continue;
        TakeOne(type, input, type == Server_RequestType::GetUUID ? std::string() : std::string("u-1"));
    }
}

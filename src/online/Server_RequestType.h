/*
 * Numbers the server requests and pairs each with its text name through the engine's EnumTable
 * specialisation.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/EnumNames.h"

namespace Out_Module {

// The requests the game makes of its game service and its event service.
enum class Server_RequestType : std::int32_t {
    FriendData = 0,
    GetLocalCountry = 1,
    GetUUID = 2,
    GetInviteReward = 3,
    Rename = 4,
    GetABTest = 5,
};

}  // namespace Out_Module

template <>
struct engine::EnumTable<Out_Module::Server_RequestType> {
    // One row for each enumerator. A new request needs its own row and a larger array size, since
    // a seventh row in an array of 6 does not compile.
    static constexpr std::array<std::pair<Out_Module::Server_RequestType, std::string_view>, 6> kEntries{{
        {Out_Module::Server_RequestType::FriendData, "FriendData"},
        {Out_Module::Server_RequestType::GetLocalCountry, "GetLocalCountry"},
        {Out_Module::Server_RequestType::GetUUID, "GetUUID"},
        {Out_Module::Server_RequestType::GetInviteReward, "GetInviteReward"},
        {Out_Module::Server_RequestType::Rename, "Rename"},
        {Out_Module::Server_RequestType::GetABTest, "GetABTest"},
    }};
};

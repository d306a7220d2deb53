#include "online/ServerReplies.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

#include "core/FriendDataRanges.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/EnumNames.h"
#include "engine/JsonDepth.h"
#include "online/Server.h"

// The mapping of reply bodies lives apart from the request task so that it can be exercised (and measured)
// without a web service, exactly as the task runs it.
namespace Out_Module {
namespace {

// The most friends a reply may list; more is not a reply of this game's service.
constexpr std::size_t kMaxFriends = 5000;

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Maps a reply that must be a JSON object; anything else (or a wrong-typed value) maps to nothing. The
// reply is read into a plain (key-sorted) JSON value: a body up to its size cap with tens of thousands of
// keys in one object would take the ordered kind, which looks up every key it adds, seconds to build.
template <class T>
bool MapObject(std::string_view body, T& out) {
    const auto json = engine::ParseJsonText<nlohmann::json>(body);
    if (json.is_discarded() || !json.is_object()) return false;
    try {
        engine::JsonMapper::FromJson(json, out);
    } catch (const engine::JsonMapError&) {
        return false;
    }
    return true;
}

bool KnownReward(Reward r) {
    return engine::EnumDefined(r);
}

// The friend data names only reward kinds the game has, and a list of plausible length.
bool PlausibleFriendData(const ReceiveFriendData& reply) {
    const auto& conf = reply.invite_data.reward_conf;
    return KnownReward(conf.lt_flag_type) && KnownReward(conf.gt_flag_type) &&
           KnownReward(conf.end_flag_type) && reply.invite_data.two_user_list.size() <= kMaxFriends;
}

}  // namespace

std::optional<std::string> ServiceErrorCode(std::string_view body) {
    const std::string_view text = Trimmed(body);
    if (text.empty() || text.front() != '-') return std::nullopt;
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value >= 0) return std::nullopt;
    return std::string(text);
}

bool IsPlayerId(std::string_view body) {
    if (body.empty() || body.size() > Server::MaxIdLength) return false;
    return std::all_of(body.begin(), body.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

std::optional<std::string> CountryCode(std::string_view body) {
    LocalCountryData reply;
    if (!MapObject(body, reply) || reply.country.size() > 8) return std::nullopt;
    std::string code;
    for (char c : reply.country) {
        if (c >= 'A' && c <= 'Z')
            code += static_cast<char>(c - 'A' + 'a');
        else if (c >= 'a' && c <= 'z')
            code += c;
        else
            return std::nullopt;
    }
    return code;
}

bool StoreReplyRecord(Server_RequestType type, std::string_view body) {
    switch (type) {
        case Server_RequestType::FriendData: {
            ReceiveFriendData r;
            if (MapObject(body, r) && PlausibleFriendData(r)) {
                // Counts and balances beyond what the service can mean are held at their field's bounds, so
                // every sum shown from them stays inside int.
                ClampFriendData(r.invite_data);
                // An id the service leaves out, or one no request could carry, never replaces the one the
                // player has.
                GameManager::SaveFriendData(r.invite_data, r.self_code,
                                            IsPlayerId(r.uuid) ? r.uuid : GameManager::SaveData().uuid,
                                            r.user_name);
                return true;
            }
            return false;
        }
        case Server_RequestType::GetInviteReward: {
            ReceiveGetInviteRewardData r;
            if (MapObject(body, r)) {
                GameManager::SaveInviteReward(ClampFriendPoints(r.user_total), ClampFriendCount(r.invite_reward_num));
                return true;
            }
            return false;
        }
        case Server_RequestType::Rename: {
            ReceiveRenameData r;
            if (MapObject(body, r)) {
                GameManager::SaveUserName(r.user_name);
                return true;
            }
            return false;
        }
        case Server_RequestType::GetABTest: {
            ReceiveABTestData r;
            if (MapObject(body, r)) {
                if (r.code == 0) GameManager::ChangeABTestMode(r.abtest, false);
                return true;
            }
            return false;
        }
        default:
            break;
    }
    return false;
}

ReplyOutcome TakeReply(Server_RequestType type, std::string_view body) {
    using Kind = ReplyOutcome::Kind;
    if (auto code = ServiceErrorCode(body)) return {Kind::ServiceError, std::move(*code)};
    switch (type) {
        case Server_RequestType::GetUUID: {
            // Services end a plain-text answer with a line break, as they do an error code.
            const std::string_view id = Trimmed(body);
            if (!IsPlayerId(id)) return {};
            GameManager::ChangeUUID(std::string(id));
            return {Kind::Stored, {}};
        }
        case Server_RequestType::GetLocalCountry: {
            auto code = CountryCode(body);
            if (!code) return {};
            Server::localCountry = std::move(*code);
            return {Kind::Stored, {}};
        }
        default:
            return {StoreReplyRecord(type, body) ? Kind::Stored : Kind::Unexpected, {}};
    }
}

}  // namespace Out_Module

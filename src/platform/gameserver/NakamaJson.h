// Reading the server's JSON replies leniently: a member of the wrong type
// or a missing one reads as empty, so that a reply from a newer server with
// more members (or fewer optional ones) still reads. 64-bit numbers come as
// JSON strings (the gateway's rule) or as numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/gameserver/Leaderboards.h"
#include "platform/gameserver/RealtimeSocket.h"

namespace platform {

// The member, or a null value when `object` is no object or lacks it.
const nlohmann::json& jsonMember(const nlohmann::json& object, const char* key);
std::string jsonText(const nlohmann::json& object, const char* key);
std::optional<std::int64_t> jsonInt(const nlohmann::json& object, const char* key);

UserInfo readUser(const nlohmann::json& user);
LeaderboardRecord readRecord(const nlohmann::json& record);
UserPresence readPresence(const nlohmann::json& presence);
nlohmann::json writePresence(const UserPresence& presence);
Match readMatch(const nlohmann::json& match);

}  // namespace platform

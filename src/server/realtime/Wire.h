// The realtime socket's JSON wire format: envelopes carry an optional `cid`
// and one message named in snake case (`match_data_send`, `op_code`...).
// 64-bit integers travel as strings and bytes as base64, as proto3's JSON
// mapping writes them; fields at their default value are left out. Readers
// accept a field under its snake or lowerCamel name, as that mapping allows.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qgs {

struct Presence {
    std::string userId;
    std::string sessionId;
    std::string username;
};

enum class WireError {
    RuntimeException = 0,
    UnrecognizedPayload = 1,
    MissingPayload = 2,
    BadInput = 3,
    MatchNotFound = 4,
    MatchJoinRejected = 5,
};

nlohmann::json PresenceJson(const Presence& p);

// `{"cid":…,"error":{"code":…,"message":…}}`; no cid when `cid` is empty.
std::string ErrorEnvelope(std::string_view cid, WireError code, std::string_view message);

// The member under its snake_case name, else its lowerCamel name; null if absent.
const nlohmann::json* Member(const nlohmann::json& object, std::string_view snake);

// A JSON integer, or a string holding one (the int64 mapping).
std::optional<std::int64_t> ReadInt64(const nlohmann::json& value);

// True when no array or object in `text` nests deeper than `maxDepth`;
// checked before parsing so a hostile frame cannot exhaust the stack.
bool NestingWithin(std::string_view text, int maxDepth);

std::string Base64Encode(std::string_view bytes);
// Standard or URL-safe alphabet, padded or not; nullopt when not base64.
std::optional<std::string> Base64Decode(std::string_view text);

// Random identifiers from the system's secure generator.
std::string NewUuid();
std::string NewOpaqueToken();  // 32 random bytes, base64url

}  // namespace qgs

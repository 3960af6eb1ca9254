/*
 * Turns the server's parsed JSON into the client's plain structs, and a presence back into JSON.
 * The readers go through jsonMember, which hands back a reference to the member or to a shared
 * null; jsonText and jsonInt then check the type before they convert, so a bad reply gives empty
 * fields and not an exception. readMatch uses readPresence for its list and for `self`.
 */
#include "platform/gameserver/NakamaJson.h"

#include <charconv>

namespace platform {

using nlohmann::json;

const json& jsonMember(const json& object, const char* key) {
    // Static, since a reference to it is returned. A found member is also returned by reference
    // and lives only as long as `object` does.
    static const json none;
    if (!object.is_object()) return none;
    auto it = object.find(key);
    return it == object.end() ? none : *it;
}

std::string jsonText(const json& object, const char* key) {
    const json& value = jsonMember(object, key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

std::optional<std::int64_t> jsonInt(const json& object, const char* key) {
    const json& value = jsonMember(object, key);
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) return static_cast<std::int64_t>(value.get<double>());
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        std::int64_t out = 0;
        // The whole string must be the number: "12" gives 12, while "12a", an empty text or a
        // value beyond 64 bits gives none.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        if (ec == std::errc() && end == text.data() + text.size()) return out;
    }
    return std::nullopt;
}

UserInfo readUser(const json& user) {
    return {jsonText(user, "id"), jsonText(user, "username"), jsonText(user, "display_name"),
            jsonText(user, "facebook_id")};
}

LeaderboardRecord readRecord(const json& record) {
    LeaderboardRecord out;
    out.boardId = jsonText(record, "leaderboard_id");
    out.ownerId = jsonText(record, "owner_id");
    out.username = jsonText(record, "username");
    // A missing score becomes 0 and then looks the same as a real 0.
    out.score = jsonInt(record, "score").value_or(0);
    out.subscore = jsonInt(record, "subscore").value_or(0);
    if (jsonMember(record, "metadata").is_string()) out.metadata = jsonText(record, "metadata");
    out.rank = jsonInt(record, "rank").value_or(0);
    return out;
}

UserPresence readPresence(const json& presence) {
    return {jsonText(presence, "user_id"), jsonText(presence, "session_id"),
            jsonText(presence, "username")};
}

json writePresence(const UserPresence& presence) {
    return {{"user_id", presence.userId},
            {"session_id", presence.sessionId},
            {"username", presence.username}};
}

Match readMatch(const json& match) {
    Match out;
    out.matchId = jsonText(match, "match_id");
    const json& authoritative = jsonMember(match, "authoritative");
    // Only a JSON true counts; the text "true" reads as false.
    out.authoritative = authoritative.is_boolean() && authoritative.get<bool>();
    out.label = jsonText(match, "label");
    out.size = static_cast<int>(jsonInt(match, "size").value_or(0));
    const json& presences = jsonMember(match, "presences");
    if (presences.is_array())
        for (const json& p : presences)
            out.presences.push_back(readPresence(p));
    out.self = readPresence(jsonMember(match, "self"));
    return out;
}

}  // namespace platform

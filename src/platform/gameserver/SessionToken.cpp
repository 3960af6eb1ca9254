/*
 * Reads a session out of the token's middle part and supplies the clock to compare its expiry
 * with. An expired token is still returned as a session; only its form and claims are judged here.
 */
#include "platform/gameserver/SessionToken.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "platform/gameserver/Base64.h"

namespace platform {

std::optional<GameSession> readSessionToken(const std::string& token) {
    const auto first = token.find('.');
    if (first == std::string::npos) return std::nullopt;
    const auto second = token.find('.', first + 1);
    // Exactly two dots are accepted: in "ab.cd.ef" they sit at 2 and 5, so the payload is the 2
    // characters from 3, "cd".
    if (second == std::string::npos || token.find('.', second + 1) != std::string::npos)
        return std::nullopt;
    auto payload = base64Decode(std::string_view(token).substr(first + 1, second - first - 1));
    if (!payload) return std::nullopt;
    const nlohmann::json claims = nlohmann::json::parse(*payload, nullptr, false);
    if (!claims.is_object()) return std::nullopt;
    auto uid = claims.find("uid");
    auto exp = claims.find("exp");
    if (uid == claims.end() || !uid->is_string() || uid->get<std::string>().empty())
        return std::nullopt;
    if (exp == claims.end() || !exp->is_number()) return std::nullopt;
    GameSession session;
    session.token = token;
    session.userId = uid->get<std::string>();
    // The name is optional: without a text "usn" the session keeps its default username.
    if (auto usn = claims.find("usn"); usn != claims.end() && usn->is_string())
        session.username = usn->get<std::string>();
    session.expiresAt = exp->is_number_integer() ? exp->get<std::int64_t>()
                                                 : static_cast<std::int64_t>(exp->get<double>());
    // Fractions are cut off first, so an expiry of 0.5 becomes 0 and is refused.
    if (session.expiresAt <= 0) return std::nullopt;
    return session;
}

std::int64_t unixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace platform

// What a session token says of itself. The server's tokens are signed
// three-part texts (header.payload.signature, base64url); the payload is a
// JSON object with the user id ("uid"), the user name ("usn") and the
// expiry ("exp", seconds since 1970). The client reads them without a call
// and without checking the signature: only the server can.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/gameserver/GameServerClient.h"

namespace platform {

// The session the token describes; none when it is not such a token.
std::optional<GameSession> readSessionToken(const std::string& token);

// Seconds since 1970 now, by the system clock.
std::int64_t unixNow();

}  // namespace platform

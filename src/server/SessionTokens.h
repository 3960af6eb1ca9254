// Signed session tokens in the JWT form the client library reads without a
// call: base64url(header).base64url(claims).base64url(HMAC-SHA256). Claims:
// "tid" token id, "uid" user id, "usn" user name, "vrs" session variables,
// "exp" and "iat" in Unix seconds. Refresh tokens have the same form, signed
// with a key of their own so that neither passes for the other.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "server/Json.h"

namespace qgs {

struct TokenClaims {
    std::string tokenId;
    std::string userId;
    std::string username;
    Json vars = Json::object();
    std::int64_t expires = 0;
    std::int64_t issued = 0;
};

class SessionTokens {
public:
    using Clock = std::function<std::int64_t()>;  // Unix seconds

    SessionTokens(std::string secret, std::int64_t expirySeconds, std::int64_t refreshExpirySeconds,
                  Clock clock);

    std::string Issue(const std::string& userId, const std::string& username,
                      const Json& vars) const;
    std::string IssueRefresh(const std::string& userId, const std::string& username,
                             const Json& vars) const;

    // Nothing when the signature, the form or the expiry is wrong.
    std::optional<TokenClaims> Verify(std::string_view token) const;
    std::optional<TokenClaims> VerifyRefresh(std::string_view token) const;

    // A signed-out token stops verifying before its expiry. Kept in memory:
    // a restart forgets it, bounded by the token lifetimes.
    void Revoke(const TokenClaims& claims);
    // Every token of the user issued up to now stops verifying (a deleted
    // account). Kept in memory like Revoke, for the longest token lifetime.
    void RevokeUser(const std::string& userId);

    std::int64_t Now() const { return clock_(); }

private:
    std::string Sign(const std::string& key, const std::string& userId, const std::string& username,
                     const Json& vars, std::int64_t lifetime) const;
    std::optional<TokenClaims> Check(const std::string& key, std::string_view token) const;

    std::string key_;
    std::string refreshKey_;
    std::int64_t expiry_;
    std::int64_t refreshExpiry_;
    Clock clock_;
    std::map<std::string, std::int64_t> revoked_;  // token id -> its expiry
    struct UserRevocation {
        std::int64_t at = 0;     // tokens issued up to this second are void
        std::int64_t until = 0;  // when the last of them expires anyway
    };
    std::map<std::string, UserRevocation> revokedUsers_;
};

std::string Base64UrlEncode(std::string_view bytes);
std::optional<std::string> Base64UrlDecode(std::string_view text);
// A list's paging cursor: the offset it carries, 0 for none, nothing when
// the text is not one of ours.
std::optional<std::int64_t> CursorOffset(const std::string& cursor);

}  // namespace qgs

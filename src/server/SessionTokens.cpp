/*
 * Builds and checks signed tokens for user sessions. Sign joins an encoded header, encoded claims
 * and an HMAC over both; Check takes the same parts apart and refuses the token at the first test
 * that fails. Access and refresh tokens share this path and differ only in key and lifetime.
 * Revoke and RevokeUser fill two in-memory maps that Check consults last, once signature and
 * expiry have passed.
 */
#include "server/SessionTokens.h"

#include <algorithm>

#include <sodium.h>

#include "server/Secret.h"

namespace qgs {

namespace {

// The result is the raw 32-byte tag, not text, so it is encoded before it goes into a token. A key
// of any length works here, which lets the configured secret have any size.
std::string Hmac(const std::string& key, std::string_view data) {
    unsigned char mac[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256_state st;
    crypto_auth_hmacsha256_init(&st, reinterpret_cast<const unsigned char*>(key.data()),
                                key.size());
    crypto_auth_hmacsha256_update(&st, reinterpret_cast<const unsigned char*>(data.data()),
                                  data.size());
    crypto_auth_hmacsha256_final(&st, mac);
    return std::string(reinterpret_cast<const char*>(mac), sizeof mac);
}

// Check compares this text byte for byte, so the algorithm named in a token is never used to
// choose how it is verified.
const std::string& Header() {
    static const std::string h = Base64UrlEncode(R"({"alg":"HS256","typ":"JWT"})");
    return h;
}

}  // namespace

std::string Base64UrlEncode(std::string_view bytes) {
    // libsodium counts the terminating zero in this length: 3 bytes give n = 5, and the resize
    // leaves the 4 characters.
    const std::size_t n =
        sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    std::string out(n, '\0');
    sodium_bin2base64(out.data(), n, reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    out.resize(n - 1);
    return out;
}

std::optional<std::string> Base64UrlDecode(std::string_view text) {
    // Decoding never makes text longer, so its own size is room enough. With no end pointer
    // passed, libsodium fails on leftover characters, '=' padding included.
    std::string out(text.size(), '\0');
    std::size_t len = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(),
                          text.size(), nullptr, &len, nullptr,
                          sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0)
        return std::nullopt;
    out.resize(len);
    return out;
}

// Both keys derive from one secret under different labels. The same secret gives the same keys
// after a restart, so tokens issued earlier still verify.
SessionTokens::SessionTokens(std::string secret, std::int64_t expirySeconds,
                             std::int64_t refreshExpirySeconds, Clock clock)
    : key_(Hmac(secret, "session")),
      refreshKey_(Hmac(secret, "refresh")),
      expiry_(expirySeconds),
      refreshExpiry_(refreshExpirySeconds),
      clock_(std::move(clock)) {}

// The clock is read once, so "exp" minus "iat" is exactly the lifetime: at 1000 with 60 seconds,
// 1000 and 1060.
std::string SessionTokens::Sign(const std::string& key, const std::string& userId,
                                const std::string& username, const Json& vars,
                                std::int64_t lifetime) const {
    const std::int64_t now = clock_();
    Json claims = {{"tid", RandomUuid()},   {"uid", userId},
                   {"usn", username},       {"vrs", vars.is_object() ? vars : Json::object()},
                   {"exp", now + lifetime}, {"iat", now}};
    const std::string body = Header() + "." + Base64UrlEncode(claims.dump());
    return body + "." + Base64UrlEncode(Hmac(key, body));
}

std::string SessionTokens::Issue(const std::string& userId, const std::string& username,
                                 const Json& vars) const {
    return Sign(key_, userId, username, vars, expiry_);
}

std::string SessionTokens::IssueRefresh(const std::string& userId, const std::string& username,
                                        const Json& vars) const {
    return Sign(refreshKey_, userId, username, vars, refreshExpiry_);
}

std::optional<TokenClaims> SessionTokens::Check(const std::string& key,
                                                std::string_view token) const {
    if (token.size() > 4096) return std::nullopt;
    const auto dot1 = token.find('.');
    // Without a first dot this stays npos, which avoids searching from npos + 1, that is from 0.
    // The next test then demands exactly two dots.
    const auto dot2 = dot1 == std::string_view::npos ? dot1 : token.find('.', dot1 + 1);
    if (dot2 == std::string_view::npos || token.find('.', dot2 + 1) != std::string_view::npos)
        return std::nullopt;
    if (token.substr(0, dot1) != Header()) return std::nullopt;
    const auto signature = Base64UrlDecode(token.substr(dot2 + 1));
    const std::string expected = Hmac(key, token.substr(0, dot2));
    // sodium_memcmp needs equal lengths, so the size is tested first. Its running time does not
    // show where the bytes differ. The claims are parsed only after this match.
    if (!signature || signature->size() != expected.size() ||
        sodium_memcmp(signature->data(), expected.data(), expected.size()) != 0)
        return std::nullopt;
    const auto payload = Base64UrlDecode(token.substr(dot1 + 1, dot2 - dot1 - 1));
    if (!payload) return std::nullopt;
    const auto claims = ParseJson(*payload);
    if (!claims || !claims->is_object()) return std::nullopt;
    const Json& c = *claims;
    // A missing claim reads as null and fails its type test. The const lookups by key below rely
    // on this, since they need the key to exist.
    if (!c.value("uid", Json()).is_string() || !c.value("usn", Json()).is_string() ||
        !c.value("exp", Json()).is_number_integer())
        return std::nullopt;
    TokenClaims out;
    out.tokenId = c.value("tid", std::string());
    out.userId = c["uid"];
    out.username = c["usn"];
    out.expires = c["exp"];
    out.issued = c.value("iat", std::int64_t{0});
    if (c.contains("vrs") && c["vrs"].is_object()) out.vars = c["vrs"];
    // A token is dead in the second it expires: with "exp" 1060 it passes at 1059 and fails at
    // 1060.
    if (out.expires <= clock_()) return std::nullopt;
    if (!out.tokenId.empty() && revoked_.count(out.tokenId)) return std::nullopt;
    if (auto it = revokedUsers_.find(out.userId);
        it != revokedUsers_.end() && out.issued <= it->second.at)
        return std::nullopt;
    return out;
}

// Expired entries are swept first, because Check refuses those tokens by their expiry anyway; this
// keeps the map from growing without end.
void SessionTokens::Revoke(const TokenClaims& claims) {
    const std::int64_t now = clock_();
    for (auto it = revoked_.begin(); it != revoked_.end();)
        it = it->second <= now ? revoked_.erase(it) : std::next(it);
    if (!claims.tokenId.empty()) revoked_[claims.tokenId] = claims.expires;
}

// The longer lifetime is used because the record covers both kinds of token: at 1000, with
// lifetimes 60 and 3600, it is kept until 4600.
void SessionTokens::RevokeUser(const std::string& userId) {
    const std::int64_t now = clock_();
    for (auto it = revokedUsers_.begin(); it != revokedUsers_.end();)
        it = it->second.until <= now ? revokedUsers_.erase(it) : std::next(it);
    revokedUsers_[userId] = {now, now + std::max(expiry_, refreshExpiry_)};
}

std::optional<TokenClaims> SessionTokens::Verify(std::string_view token) const {
    return Check(key_, token);
}

std::optional<TokenClaims> SessionTokens::VerifyRefresh(std::string_view token) const {
    return Check(refreshKey_, token);
}

// The cursor is a decimal number in base64url: "MTA" decodes to "10" and gives 10. std::stoll
// throws on text without a number or out of range, and the catch turns that into nothing.
std::optional<std::int64_t> CursorOffset(const std::string& cursor) {
    if (cursor.empty()) return 0;
    auto decoded = Base64UrlDecode(cursor);
    if (!decoded) return std::nullopt;
    try {
        const std::int64_t offset = std::stoll(*decoded);
        if (offset >= 0) return offset;
    } catch (...) {
    }
    return std::nullopt;
}

}  // namespace qgs

// Player accounts: created or found by device id, Facebook token or Google id
// token (the tokens are looked up in the configured test identities that the
// sign-in stand-ins hand out), their links, display names, friends imported
// from Facebook, and users looked up by id.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/Database.h"
#include "server/Json.h"
#include "server/ServerConfig.h"

namespace qgs {

struct User {
    std::string id;
    std::string username;
    std::string displayName;
    std::string avatarUrl;
    std::string langTag;
    std::string location;
    std::string timezone;
    std::string facebookId;
    std::string googleId;
    std::int64_t createTime = 0;
    std::int64_t updateTime = 0;
};

struct AuthResult {
    User user;
    bool created = false;
};

class Accounts {
public:
    using Clock = std::function<std::int64_t()>;
    Accounts(Database& db, const ServerContent& content, Clock clock);

    AuthResult AuthenticateDevice(const std::string& deviceId, bool create,
                                  const std::string& username);
    AuthResult AuthenticateFacebook(const std::string& token, bool create,
                                    const std::string& username, bool importFriends);
    AuthResult AuthenticateGoogle(const std::string& token, bool create,
                                  const std::string& username);

    void LinkDevice(const std::string& userId, const std::string& deviceId);
    void UnlinkDevice(const std::string& userId, const std::string& deviceId);
    void LinkFacebook(const std::string& userId, const std::string& token, bool importFriends);
    void UnlinkFacebook(const std::string& userId, const std::string& token);
    void LinkGoogle(const std::string& userId, const std::string& token);
    void UnlinkGoogle(const std::string& userId, const std::string& token);

    // Friends from the Facebook identity of `token` (which need not be linked).
    void ImportFacebookFriends(const std::string& userId, const std::string& token);

    // The body of an account update; only the fields present change.
    void Update(const std::string& userId, const Json& fields);

    std::optional<User> Find(const std::string& userId);
    Json AccountJson(const User& user);
    static Json UserJson(const User& user);

    Json ListFriends(const std::string& userId, int limit, std::optional<int> state,
                     const std::string& cursor);
    Json GetUsers(const std::vector<std::string>& ids, const std::vector<std::string>& usernames,
                  const std::vector<std::string>& facebookIds);

private:
    std::optional<User> FindBy(const char* column, const std::string& value);
    std::optional<User> FindByDevice(const std::string& deviceId);
    User Create(const std::string& username, const char* column, const std::string& value,
                const std::string& displayName);
    std::string FreeUsername(const std::string& wanted);
    const TestIdentity& Identity(const std::vector<TestIdentity>& list, const std::string& token,
                                 const char* kind);
    void ImportFacebookFriends(const std::string& userId, const TestIdentity& identity);
    int IdentityCount(const User& user);

    Database& db_;
    const ServerContent& content_;
    Clock clock_;
};

void ValidateUsername(const std::string& username);

}  // namespace qgs

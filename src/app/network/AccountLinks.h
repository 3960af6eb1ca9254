// Links and unlinks the player's outside identities (device id, Facebook
// access token, Play Games id token) on the game-server account. Every call
// first asks GameServer::GetSession, so a link without a held session logs
// in first and links to the account of that log-in. Nothing is caught
// here: the returned operation fails with the session's or the server's
// error and the caller (the Facebook and Play Games accounts) reports it.
// Game Center has no platform layer on this desktop build, so it is left out.
#pragma once

#include <string>

#include "engine/async_op.h"

namespace app {

class Accounts {
public:
    static eng::AsyncOp LinkDeviceAsync(const std::string& deviceId);
    static eng::AsyncOp UnlinkDeviceAsync(const std::string& deviceId);
    // The link imports the player's Facebook friends.
    static eng::AsyncOp LinkFacebookAsync(const std::string& accessToken);
    static eng::AsyncOp UnlinkFacebookAsync(const std::string& accessToken);
    static eng::AsyncOp LinkGoogleAsync(const std::string& idToken);
    static eng::AsyncOp UnlinkGoogleAsync(const std::string& idToken);
};

}  // namespace app

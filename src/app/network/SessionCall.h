// Small steps shared by the account and inbox calls: waiting on an
// operation, and a game-server call made on the session GetSession hands
// out (which logs in first when none is held).
#pragma once

#include <functional>
#include <string>

#include "engine/async_op.h"
#include "platform/gameserver/GameServerClient.h"

namespace app {

// Runs `next` once `op` has completed (at once when it already has).
void whenDone(const eng::AsyncOp& op, std::function<void(eng::AsyncOperation&)> next);

// GetSession, then `call` with the client and that session; `failed` gets
// the error text when there is no session.
void withSession(
    std::function<void(platform::GameServerClient&, const platform::GameSession&)> call,
    std::function<void(const std::string&)> failed);

}  // namespace app

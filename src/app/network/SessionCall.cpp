/*
 * Runs a follow-up on an operation's end, and on top of that a call that needs both the
 * game-server client and a session.
 */
#include "app/network/SessionCall.h"

#include <utility>

#include "app/network/GameServer.h"

namespace app {

void whenDone(const eng::AsyncOp& op, std::function<void(eng::AsyncOperation&)> next) {
    // A finished operation runs `next` before whenDone returns, so callers must have their own
    // state ready beforehand.
    if (op->isDone())
        next(*op);
    else
        op->completed.add(std::move(next));
}

void withSession(
    std::function<void(platform::GameServerClient&, const platform::GameSession&)> call,
    std::function<void(const std::string&)> failed) {
    whenDone(GameServer::GetSession(),
             [call = std::move(call), failed = std::move(failed)](eng::AsyncOperation& session) {
                 platform::GameServerClient* client = GameServer::Client();
                 const auto& held = GameServer::HeldSession();
                 // A successful operation is not enough: without a client or a held session,
                 // `failed` runs too, with a fixed text.
                 if (session.failed() || !client || !held) {
                     if (failed)
                         failed(session.failed() ? session.error()
                                                 : std::string("the game-server session is null"));
                     return;
                 }
                 call(*client, *held);
             });
}

}  // namespace app

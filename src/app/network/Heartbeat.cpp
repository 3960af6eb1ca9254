/*
 * Runs a self-renewing check of the server connection: the timer fires Ping, a good answer
 * restarts the timer, and a failure reports a network error and cancels it. Since the next wait
 * begins only after an answer, a slow server delays the following ping instead of piling up calls.
 * Timer changes and failure reports go through onMain, and ReadReply turns an answer into a reason
 * text whose emptiness means success.
 */
#include "app/network/Heartbeat.h"

#include <functional>

#include "app/common/ActionQueue.h"
#include "app/data/online/MatchMessages.h"
#include "app/network/GameServer.h"
#include "engine/json/record.h"
#include "engine/log.h"
#include "platform/gameserver/GameServerClient.h"
#include "pw/scheduling/Scheduling.h"

namespace app {

namespace {

using pw::scheduling::SchedulingManager;

// Without an ActionQueue instance the action runs at once on the calling thread.
void onMain(std::function<void()> action) {
    if (ActionQueue* queue = ActionQueue::Instance())
        queue->Enqueue(std::move(action));
    else
        action();
}

void heartbeatFail(const std::string& why) {
    eng::Log::info("[Heartbeat] " + why);
    onMain([] {
        GameServer::HandleNetworkError();
        Heartbeat::Stop();
    });
}

}  // namespace

void Heartbeat::Start() {
    onMain([] {
        // Cancelling first leaves one timer under the key however often Start is called.
        SchedulingManager::Cancel(TIMER_KEY);
        auto timer = pw::scheduling::Timer::Schedule(
            TIMER_DURATION, TIMER_KEY, pw::scheduling::ScheduleType::LingerWhenFinished);
        if (timer) timer->Then([] { Ping(); });
    });
}

void Heartbeat::Stop() {
    onMain([] { SchedulingManager::Cancel(TIMER_KEY); });
}

std::string Heartbeat::ReadReply(const platform::RpcResult& reply) {
    // The checks run from the outside in, so a failed call without an error text still yields a
    // non-empty reason, which Ping needs to see the failure.
    if (!reply.ok) return reply.error.empty() ? "the call failed" : reply.error;
    if (reply.payload.empty()) return "Server heartbeat payload is null or empty.";
    auto data = eng::fromJson<HeartbeatData>(reply.payload);
    if (!data) return "Server heartbeat payload does not read: " + data.error;
    if (!data.value->alive) return "Server connection is not alive.";
    return {};
}

void Heartbeat::Ping() {
    eng::AsyncOp session = GameServer::GetSession();
    auto call = [](eng::AsyncOperation& op) {
        platform::GameServerClient* client = GameServer::Client();
        // The operation tells only whether the session request failed; the session itself is read
        // from GameServer at this moment and may be absent by then.
        const auto& held = GameServer::HeldSession();
        if (op.failed() || !client || !held) {
            heartbeatFail(op.failed() ? op.error() : "no session");
            return;
        }
        client->rpc(*held, RPC_FUNCTION, "", [](platform::RpcResult reply) {
            if (std::string why = ReadReply(reply); !why.empty()) {
                heartbeatFail(why);
                return;
            }
            // The next ping one second after this answer.
            SchedulingManager::Restart(TIMER_KEY);
        });
    };
    if (session->isDone())
        call(*session);
    else
        session->completed.add([call](eng::AsyncOperation& op) { call(op); });
}

}  // namespace app

// A peer's match messages as the relay hands them over: the first byte picks
// the op code, the second the receiving phone's situation, the rest is the
// payload. Each goes through the sender and payload checks the hub runs
// before it reads the record.
#include <array>
#include <string>

#include "app/data/online/MatchMessages.h"
#include "app/network/MessageCheck.h"
#include "fuzz_input.h"

namespace {

constexpr std::array<std::int32_t, 17> kMatchFuzzCodes{
    app::OpCode::CLIENT_DATA,    app::OpCode::HOST_DATA,          app::OpCode::MATCH_START,
    app::OpCode::MATCH_END,      app::OpCode::MATCH_TIMEOUT,      app::OpCode::MATCH_FORCE_END,
    app::OpCode::MOVE_START,     app::OpCode::MOVE_TIMEOUT,       app::OpCode::MOVE_SWAP,
    app::OpCode::MOVE_RECIPE,    app::OpCode::FOODMOJI,           app::OpCode::REMATCH_REQUEST,
    app::OpCode::REMATCH_CANCEL, app::OpCode::FULL_STATE_REQUEST, app::OpCode::FULL_STATE_SEND,
    app::OpCode::TURN_READY,     app::OpCode::SERVER_MATCH_END};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::int32_t op = kMatchFuzzCodes[data[0] % kMatchFuzzCodes.size()];
    const std::uint8_t situation = data[1];
    app::MessageContext context;
    context.isHost = situation & 1;
    context.localUserId = "local";
    context.opponentUserId = (situation & 2) ? "other" : "";
    context.matchRunning = situation & 4;
    context.opponentOwnsTurn = situation & 8;
    context.boardWidth = (situation & 16) ? 8 : 0;
    context.boardHeight = (situation & 16) ? 9 : 0;
    context.opponentRecipes = (situation >> 5) % 4;
    (void)app::MessageCheck::Sender(context, op, (situation & 2) ? "other" : "");
    (void)app::MessageCheck::Payload(context, op, std::string(fuzz::Text(data + 2, size - 2)));
    return 0;
}

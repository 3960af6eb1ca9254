// The op codes of the match messages the two phones exchange, and the small
// payloads that go with some of them. Payloads are JSON; an empty payload
// is an empty text. The profile records of the opening handshake live in
// AccountData.h and HandshakeData.h, the snapshot in FullStateData.h.
#pragma once

#include <cstdint>

#include "app/data/FoodmojiData.h"
#include "engine/json/fields.h"

namespace app {

namespace OpCode {
constexpr std::int32_t CLIENT_DATA = 1000;
constexpr std::int32_t HOST_DATA = 1001;
constexpr std::int32_t MATCH_START = 1002;
constexpr std::int32_t MATCH_END = 1003;
constexpr std::int32_t MATCH_TIMEOUT = 1004;
constexpr std::int32_t MATCH_FORCE_END = 1005;
constexpr std::int32_t MOVE_START = 2000;
constexpr std::int32_t MOVE_TIMEOUT = 2001;
constexpr std::int32_t MOVE_SWAP = 3000;
constexpr std::int32_t MOVE_RECIPE = 3001;
constexpr std::int32_t FOODMOJI = 4000;
constexpr std::int32_t REMATCH_REQUEST = 5000;
constexpr std::int32_t REMATCH_CANCEL = 5001;
constexpr std::int32_t FULL_STATE_REQUEST = 5002;
constexpr std::int32_t FULL_STATE_SEND = 5003;
constexpr std::int32_t TURN_READY = 6000;
constexpr std::int32_t SERVER_MATCH_END = 9000;
}  // namespace OpCode

// Payload of op code 3001: the fired recipe's slot among the sender's recipes.
struct MoveRecipeData {
    std::int32_t slot = 0;
    ENG_FIELDS(slot)
};

// Payload of op code 4000 (the computer raises the same record locally):
// the emote set and the mood.
struct FoodmojiNetworkData {
    std::int32_t id = 0;
    FoodmojiType type = FoodmojiType::Silly;
    ENG_FIELDS(id, type)
};

// The reply of the server's "ping_server".
struct HeartbeatData {
    bool alive = false;
    ENG_FIELDS(alive)
};

}  // namespace app

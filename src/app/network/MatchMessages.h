// The op codes of the match messages the two phones exchange, and the small
// payloads that go with some of them. Payloads are JSON; an empty payload
// is an empty text.
#pragma once

#include <cstdint>

#include "engine/json/fields.h"

namespace app {

namespace OpCode {
constexpr std::int32_t MATCH_END = 1003;
constexpr std::int32_t MATCH_TIMEOUT = 1004;
constexpr std::int32_t MATCH_FORCE_END = 1005;
constexpr std::int32_t MOVE_START = 2000;
constexpr std::int32_t MOVE_TIMEOUT = 2001;
constexpr std::int32_t MOVE_SWAP = 3000;
constexpr std::int32_t MOVE_RECIPE = 3001;
constexpr std::int32_t FULL_STATE_SEND = 5003;
constexpr std::int32_t TURN_READY = 6000;
}  // namespace OpCode

// Payload of op code 3001: the fired recipe's slot among the sender's recipes.
struct MoveRecipeData {
    std::int32_t slot = 0;
    ENG_FIELDS(slot)
};

}  // namespace app

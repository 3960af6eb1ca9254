// The checks a received match message passes before the hub acts on it. A
// relay forwards match data uninspected, so each phone validates its peer:
// the sender is the recorded opponent (the server for 9000); the role fits
// (1000 and 1002 reach only the host, 1001 only the client); moves, move
// time-outs and recipe moves come from the owner of the running turn;
// positions, slots, sizes, ids and enum values are in range; the payload
// reads as its record. A refusal names what is wrong; the hub logs it with
// the op code and the match goes on.
#pragma once

#include <cstdint>
#include <string>

namespace app {

struct AccountData;

struct MessageContext {
    bool isHost = false;
    std::string localUserId;
    // Empty until the opponent is known (the join or its first 1000).
    std::string opponentUserId;
    // A running match: a turn keeper with both players.
    bool matchRunning = false;
    bool opponentOwnsTurn = false;
    // The board's size; 0 without a board.
    int boardWidth = 0;
    int boardHeight = 0;
    // The opponent's recipe slots.
    int opponentRecipes = 3;
};

struct MessageCheck {
    // Empty when this sender may send this code now; else why not.
    static std::string Sender(const MessageContext& context, std::int32_t opCode,
                              const std::string& senderUserId);
    // Empty when the payload reads as its record with every value in range.
    static std::string Payload(const MessageContext& context, std::int32_t opCode,
                               const std::string& json);
    // A profile from the other phone: sizes and values the game can show.
    static std::string Profile(const AccountData& profile);
};

}  // namespace app

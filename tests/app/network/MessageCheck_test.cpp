// Each op code with good and bad senders and payloads: what the receiving
// phone refuses before acting, and why.
#include "app/network/MessageCheck.h"

#include <gtest/gtest.h>

#include "app/match/online/FullStateData.h"
#include "app/network/HandshakeData.h"
#include "engine/json/record.h"

namespace {

using app::MessageCheck;
using app::MessageContext;

// The baseline for both tables: this phone hosts a running match, the opponent owns the turn and
// the board is 7 wide and 8 high. The user ids "me" and "them" are repeated in the payload
// builders below, so they have to change together.
MessageContext hostInMatch() {
    MessageContext c;
    c.isHost = true;
    c.localUserId = "me";
    c.opponentUserId = "them";
    c.matchRunning = true;
    c.opponentOwnsTurn = true;
    c.boardWidth = 7;
    c.boardHeight = 8;
    return c;
}

TEST(MessageCheckTest, TheSenderMustBeTheOpponentInItsRoleAndTurn) {
    // Each further context differs from the host's in one field, so a refusal can be traced to
    // that field alone.
    MessageContext host = hostInMatch();
    MessageContext client = host;
    client.isHost = false;
    MessageContext ownTurn = host;
    ownTurn.opponentOwnsTurn = false;
    MessageContext unknown = host;
    unknown.opponentUserId.clear();
    // opponentOwnsTurn stays true here, so the refused move shows that a turn counts only while
    // the match runs.
    MessageContext ended = host;
    ended.matchRunning = false;
    struct Case {
        const char* name;
        // A reference, not a copy: the contexts above must live as long as the table.
        const MessageContext& context;
        std::int32_t op;
        std::string sender;
        std::string refusal;  // empty: accepted
    };
    // The turn is demanded for 3000, 3001 and 2001, but not for 6000 or 4000. Client data (1000)
    // passes while the opponent is still unknown, where a move is refused. 5000 and 5001 turn the
    // rule round and pass only once the match has ended. 9000 is the one code here accepted with
    // an empty sender, and naming a sender is what gets it refused.
    const Case cases[] = {
        {"opponent's move in its turn", host, 3000, "them", ""},
        {"stranger", host, 3000, "someone", "the sender is not the opponent"},
        {"echo of this phone", host, 1003, "me", "sent by this player"},
        {"no sender", host, 1003, "", "no sender"},
        {"move out of turn", ownTurn, 3000, "them", "the opponent does not own the turn"},
        {"time-out out of turn", ownTurn, 2001, "them", "the opponent does not own the turn"},
        {"recipe out of turn", ownTurn, 3001, "them", "the opponent does not own the turn"},
        {"move after the match", ended, 3000, "them", "the opponent does not own the turn"},
        {"ready out of turn", ownTurn, 6000, "them", ""},
        {"emote out of turn", ownTurn, 4000, "them", ""},
        {"client data to the host", unknown, 1000, "them", ""},
        {"client data to the client", client, 1000, "them", "only the host receives it"},
        {"match start to the client", client, 1002, "them", "only the host receives it"},
        {"host data to the host", host, 1001, "them", "only the client receives it"},
        {"host data to the client", client, 1001, "them", ""},
        {"before the opponent is known", unknown, 3000, "them", "the opponent is not known yet"},
        {"rematch vote in the match", host, 5000, "them", "no rematch vote while the match runs"},
        {"rematch withdrawal in the match", host, 5001, "them",
         "no rematch vote while the match runs"},
        {"rematch vote after the match", ended, 5000, "them", ""},
        {"rematch withdrawal after the match", ended, 5001, "them", ""},
        {"server match end", host, 9000, "", ""},
        {"match end forged by a phone", host, 9000, "them", "only the server sends it"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageCheck::Sender(c.context, c.op, c.sender), c.refusal) << c.name;
}

// Builds host data that passes the check when the two ids are "me" and "them", in either order.
// The level's first number is written as worldID, which the kingdom case below relies on.
std::string hostData(const std::string& first, const std::string& other) {
    app::HostData h;
    h.UserID = "them";
    h.Name = "Them";
    h.level = {2, 4, 99};
    h.firstPlayerUserID = first;
    h.otherPlayerUserID = other;
    h.remoteGameplayData.setTimePerMoveBeginner(10);
    h.remoteGameplayData.setTimerPerMoveIntermediate(8);
    h.remoteGameplayData.setTimePerMoveExpert(6);
    return eng::toJson(h);
}

// Builds a valid snapshot of a board 2 wide and 1 high, then lets the caller spoil it. The change
// runs last, just before the record becomes text, so a case breaks one thing and leaves the rest
// valid.
std::string snapshot(const std::function<void(app::FullStateData&)>& change = {}) {
    app::FullStateData s;
    s.LevelData = {1, 0, 5};
    s.GridData.Width = 2;
    s.GridData.Height = 1;
    // The cells must agree with the stated size: two columns for the width, one cell in each for
    // the height. The wide-board and short-column cases each break this agreement from one side.
    s.GridData.CellDataColumns.resize(2);
    for (auto& column : s.GridData.CellDataColumns)
        column.cellDatas.resize(1);
    // The turn owner has to be one of the two players, and the receiver has to be this phone.
    s.turnOwnerID = "them";
    s.sender.accountData.UserID = "them";
    s.receiver.accountData.UserID = "me";
    if (change) change(s);
    return eng::toJson(s);
}

TEST(MessageCheckTest, EachPayloadReadsAsItsRecordWithItsValuesInRange) {
    const MessageContext c = hostInMatch();
    // A step from (1,2) to (2,2) with input type 16. The same step with type 0 is refused, so the
    // type is checked along with the cells.
    const std::string swap =
        R"({"fromIndex":{"x":1,"y":2},"toIndex":{"x":2,"y":2},"inputType":16})";
    struct Case {
        const char* name;
        std::int32_t op;
        std::string json;
        // Only acceptance is compared; the wording of a refusal is free to change.
        bool accepted;
    };
    // On the 7 by 8 board x runs from 0 to 6 and y from 0 to 7, so a swap from (6,7) to (7,7)
    // leaves it by one column. Going from x 1 to x 3 stays on the board but skips a cell. Recipe
    // slots run from 0 to 2, which is why 2 passes while 3 and -1 do not. A profile needs a user
    // id and may not list four recipes. Codes 6000 and 7000 pass with junk, as their payload is
    // not examined.
    const Case cases[] = {
        {"swap", 3000, swap, true},
        {"swap that is not JSON", 3000, "{", false},
        {"swap of a text", 3000, R"({"fromIndex":"a1"})", false},
        {"swap off the board", 3000,
         R"({"fromIndex":{"x":6,"y":7},"toIndex":{"x":7,"y":7},"inputType":16})", false},
        {"swap below the board", 3000,
         R"({"fromIndex":{"x":0,"y":0},"toIndex":{"x":0,"y":-1},"inputType":18})", false},
        {"swap of cells apart", 3000,
         R"({"fromIndex":{"x":1,"y":2},"toIndex":{"x":3,"y":2},"inputType":16})", false},
        {"swap with a tap", 3000,
         R"({"fromIndex":{"x":1,"y":2},"toIndex":{"x":2,"y":2},"inputType":0})", false},
        {"recipe slot 2", 3001, R"({"slot":2})", true},
        {"recipe slot 3", 3001, R"({"slot":3})", false},
        {"recipe slot -1", 3001, R"({"slot":-1})", false},
        {"emote", 4000, R"({"id":3,"type":2})", true},
        {"emote of an unknown mood", 4000, R"({"id":3,"type":9})", false},
        {"emote of a negative id", 4000, R"({"id":-4,"type":0})", false},
        {"client profile", 1000, R"({"name":"A","userID":"them","recipes":[{"id":1,"level":2}]})",
         true},
        {"client profile without a user id", 1000, R"({"name":"A"})", false},
        {"client profile with four recipes", 1000,
         R"({"userID":"them","recipes":[{"id":1},{"id":2},{"id":3},{"id":4}]})", false},
        {"client profile with a recipe of level 9", 1000,
         R"({"userID":"them","recipes":[{"id":1,"level":9}]})", false},
        {"client profile with a huge avatar id", 1000,
         R"({"userID":"them","playerData":{"avatarHairStyleID":99999999}})", false},
        {"client profile with a name of a kilobyte", 1000,
         R"({"userID":"them","name":")" + std::string(1024, 'a') + "\"}", false},
        {"host data", 1001, hostData("me", "them"), true},
        {"host data the other way", 1001, hostData("them", "me"), true},
        {"host data naming a third player", 1001, hostData("nobody", "me"), false},
        {"host data of kingdom 8", 1001,
         [] {
             // The edit is made in the text, and 11 is the exact length of the piece replaced. If
             // the builder's world number or the JSON spacing changed, find() would come back
             // empty-handed and replace() would throw.
             std::string j = hostData("me", "them");
             return j.replace(j.find("\"worldID\":2"), 11, "\"worldID\":8");
         }(),
         false},
        {"host data with no move time", 1001,
         [] {
             // Reads the valid record back and sets one of its three move times to zero; a single
             // bad time is enough for a refusal.
             app::HostData h = *eng::fromJson<app::HostData>(hostData("me", "them")).value;
             h.remoteGameplayData.setTimePerMoveExpert(0);
             return eng::toJson(h);
         }(),
         false},
        {"snapshot", 5003, snapshot(), true},
        {"snapshot of a board too wide", 5003,
         snapshot([](app::FullStateData& s) { s.GridData.Width = 40; }), false},
        {"snapshot with a short column", 5003,
         snapshot([](app::FullStateData& s) { s.GridData.CellDataColumns[1].cellDatas.clear(); }),
         false},
        {"snapshot for another player", 5003,
         snapshot([](app::FullStateData& s) { s.receiver.accountData.UserID = "x"; }), false},
        {"snapshot of a third turn owner", 5003,
         snapshot([](app::FullStateData& s) { s.turnOwnerID = "x"; }), false},
        {"snapshot with negative turns", 5003,
         snapshot([](app::FullStateData& s) { s.sender.turnsCompleted = -3; }), false},
        {"snapshot with an unknown tile", 5003, snapshot([](app::FullStateData& s) {
             // A number outside the known tile types, put into a cell that exists, so that the
             // tile is refused and not the shape of the board.
             s.GridData.CellDataColumns[0].cellDatas[0].tileData =
                 app::Network::TileData{static_cast<app::TileType>(77)};
         }),
         false},
        // Found by fuzz_match_messages: a peer's number past a double's
        // range ended the receiving game.
        {"snapshot that is one huge number", 5003, "9999999999e99999992", false},
        {"swap with a huge coordinate", 3000,
         R"({"fromIndex":{"x":1e999,"y":2},"toIndex":{"x":2,"y":2},"inputType":16})", false},
        {"ready without a payload", 6000, "", true},
        {"ready with a stray payload", 6000, "junk", true},
        {"an unknown op code", 7000, "junk", true},
    };
    // An empty text means accepted. The check runs a second time only to print its reason when a
    // case fails.
    for (const Case& k : cases)
        EXPECT_EQ(MessageCheck::Payload(c, k.op, k.json).empty(), k.accepted)
            << k.name << ": " << MessageCheck::Payload(c, k.op, k.json);
}

TEST(MessageCheckTest, WithoutABoardOnlyTheShapeOfASwapIsChecked) {
    MessageContext c = hostInMatch();
    // A size of zero stands for a board not known yet. Column 20 would be refused on the 7 by 8
    // board, but here there are no edges to test against, and the two cells are neighbours, from y
    // 2 to y 3.
    c.boardWidth = c.boardHeight = 0;
    EXPECT_EQ(
        MessageCheck::Payload(
            c, 3000, R"({"fromIndex":{"x":20,"y":2},"toIndex":{"x":20,"y":3},"inputType":17})"),
        "");
}

}  // namespace

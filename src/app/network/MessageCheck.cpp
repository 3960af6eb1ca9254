/*
 * Decides whether a message from the other phone may be acted on, in two independent steps: Sender
 * judges who sent which op code in the present state of the match, and Payload parses the text and
 * checks the values. Both return an empty text for an accepted message and otherwise the first
 * reason for refusing it. The helpers build on each other, so that a full state or a host's
 * handshake passes through the same profile and level checks as the smaller records. Nothing is
 * stored here; what is known of the match comes in through MessageContext.
 */
#include "app/network/MessageCheck.h"

#include <cmath>
#include <cstdlib>

#include "app/data/TileType.h"
#include "app/data/online/MatchMessages.h"
#include "app/grid/level/LevelFile.h"
#include "app/match/LevelManager.h"
#include "app/match/online/FullStateData.h"
#include "app/network/HandshakeData.h"
#include "app/network/NetworkHub.h"
#include "engine/json/record.h"

namespace app {

namespace {

constexpr std::size_t kMaxName = 100;
// The text limits compare std::string sizes and so count bytes: a letter that takes two bytes in
// UTF-8 uses up two of them.
constexpr std::size_t kMaxUserId = 128;
constexpr std::size_t kMaxEyeColor = 32;
constexpr int kMaxLookId = 10000;
constexpr int kCheckMaxTruckLevel = 1000;
constexpr int kMaxRecipeLevel = 3;
constexpr int kMaxRecipes = 3;
constexpr int kMaxTurns = 100000;
constexpr int kMaxCount = 1000000;

// Writes `out` only when the text reads; on failure it keeps its defaults and the reason is
// returned, so callers must stop there.
template <class T>
std::string parse(const std::string& json, T& out) {
    auto result = eng::fromJson<T>(json);
    if (!result) return "the payload does not read: " + result.error;
    out = std::move(*result.value);
    return {};
}

// The moves that belong to the player whose turn it is; Sender refuses them while the opponent
// does not own the turn.
bool turnOwnerCode(std::int32_t op) {
    return op == OpCode::MOVE_SWAP || op == OpCode::MOVE_TIMEOUT || op == OpCode::MOVE_RECIPE;
}

// Accepts -1 up to and including 10000; -1 is the one negative value let through.
bool lookIdOk(int v) {
    return v >= -1 && v <= kMaxLookId;
}

std::string checkLevel(const LevelRecord& level) {
    // Kingdoms count from 0, so kKingdomCount itself is already outside.
    if (level.WorldID < 0 || level.WorldID >= LevelManager::kKingdomCount)
        return "kingdom " + std::to_string(level.WorldID) + " does not exist";
    if (level.LevelID < 0) return "level " + std::to_string(level.LevelID) + " does not exist";
    return {};
}

std::string checkTuning(const RemoteGameplayData& t) {
    const float decimals[] = {t.SeasoningTileSpawnPercentageIncrement(),
                              t.TileBaseScore(),
                              t.TileBaseScoreSpecial(),
                              t.TileBaseScoreSeasoning(),
                              t.RecipeBaseScore(),
                              t.ActivationCostMultiplierTier2(),
                              t.ActivationCostMultiplierTier3(),
                              t.RecipeScoreMultiplierTier2(),
                              t.RecipeScoreMultiplierTier3(),
                              t.CascadeBaseChance(),
                              t.CascadeChance1P(),
                              t.CascadeChanceDecreaseDenominator()};
    // The test for finite values is needed besides the sign: a NaN compares false with everything,
    // so "v < 0" alone would let it pass.
    for (float v : decimals)
        if (!std::isfinite(v) || v < 0) return "a tuning value is negative or not a number";
    // Unlike the values above, a move time of 0 is refused too; 600 is still accepted.
    for (float v : {t.TimePerMoveBeginner(), t.TimerPerMoveIntermediate(), t.TimePerMoveExpert()})
        if (!std::isfinite(v) || v <= 0 || v > 600) return "a move time is outside 0..600 s";
    if (t.MaxSeasoningTilesOnBoard() < 0 || t.MaxSeasoningSpawnPerLevel() < 0 ||
        t.CascadeComboCap() < 0)
        return "a tuning count is negative";
    return {};
}

// A template over the key type, so that tile and seasoning inventories share one check. It looks
// at the counts only; checkPlayer checks the keys.
template <class K>
std::string checkCounts(const eng::SerialMap<K, std::int32_t>& map) {
    for (const auto& [key, count] : map)
        if (count < 0 || count > kMaxCount) return "an inventory count is out of range";
    return {};
}

std::string checkPlayer(const Network::PlayerData& p) {
    if (!std::isfinite(p.score) || p.score < 0) return "a score is negative or not a number";
    if (!std::isfinite(p.cascadeChance) || !std::isfinite(p.seasoningSpawnChance))
        return "a chance is not a number";
    if (p.turnsCompleted < 0 || p.turnsCompleted > kMaxTurns) return "a turn count is out of range";
    // A key read from the message can be a number with no enumerator behind it, so the kinds are
    // checked as plain integers before the counts.
    for (const auto& [type, count] : p.tileInventory)
        if (!IsTileType(static_cast<std::int32_t>(type))) return "an unknown tile kind";
    for (const auto& [type, count] : p.seasonInventory) {
        const auto v = static_cast<std::int32_t>(type);
        if (v < 0 || v > 9) return "an unknown seasoning kind";
    }
    if (std::string e = checkCounts(p.tileInventory); !e.empty()) return e;
    if (std::string e = checkCounts(p.seasonInventory); !e.empty()) return e;
    // The embedded profile has to meet the same limits as one sent in the handshake.
    return MessageCheck::Profile(p.accountData);
}

std::string checkHostData(const MessageContext& c, const HostData& host) {
    if (std::string e = MessageCheck::Profile(host); !e.empty()) return e;
    if (std::string e = checkLevel(host.level); !e.empty()) return e;
    const std::string& first = host.firstPlayerUserID;
    const std::string& other = host.otherPlayerUserID;
    const std::string& local = c.localUserId;
    // The two ids must be this player and the host, in either order. With local "a" and host "b",
    // the pairs a/b and b/a pass, while a/a or a/c are refused, since they would leave a player
    // without a turn or give one to a stranger.
    const bool pair =
        (first == local && other == host.UserID) || (first == host.UserID && other == local);
    if (!pair) return "the first mover is not one of the two players";
    return checkTuning(host.remoteGameplayData);
}

std::string checkFullState(const MessageContext& c, const FullStateData& s) {
    if (std::string e = checkLevel(s.LevelData); !e.empty()) return e;
    // The grid record checks itself, given the largest side a level file may have.
    if (std::string e = s.GridData.Check(Grid::LevelFile::kMaxSide); !e.empty()) return e;
    if (s.NumSeasoningsSpawned < 0 || s.NumSeasoningsSpawned > kMaxCount)
        return "the seasoning count is out of range";
    // Sender and receiver are named from the sending phone's point of view, so the receiver in an
    // arriving snapshot has to be this player.
    if (s.receiver.accountData.UserID != c.localUserId)
        return "the snapshot's receiver is not this player";
    // The comparison is left out while the opponent's id is still unknown.
    if (!c.opponentUserId.empty() && s.sender.accountData.UserID != c.opponentUserId)
        return "the snapshot's sender is not the opponent";
    // By now the receiver is known to be the local player, so the two ids compared here are the
    // two players of the snapshot.
    if (s.turnOwnerID != s.sender.accountData.UserID && s.turnOwnerID != c.localUserId)
        return "the turn owner is not one of the two players";
    if (std::string e = checkPlayer(s.sender); !e.empty()) return e;
    return checkPlayer(s.receiver);
}

std::string checkSwap(const MessageContext& c, const MoveSwapData& m) {
    // A range test on the enum's numbers: it relies on the swipes lying together, with SWIPE_LEFT
    // the lowest and SWIPE_DOWN the highest.
    if (m.inputType < static_cast<int>(pw::INPUT_TYPE::SWIPE_LEFT) ||
        m.inputType > static_cast<int>(pw::INPUT_TYPE::SWIPE_DOWN))
        return "input type " + std::to_string(m.inputType) + " is not a swipe";
    const int dx = std::abs(m.toIndex.x - m.fromIndex.x);
    const int dy = std::abs(m.toIndex.y - m.fromIndex.y);
    // The steps along both axes must add up to exactly one. From (2,3) to (3,3) gives 1 and
    // passes; the diagonal (3,4) gives 2 and the same cell gives 0, and both are refused.
    if (dx + dy != 1) return "the two cells are not neighbours";
    auto inside = [&](const NetworkIndex& i) {
        return i.x >= 0 && i.y >= 0 && i.x < c.boardWidth && i.y < c.boardHeight;
    };
    // Bounds are compared only when the context has a board width. On a board 8 wide, x may run
    // from 0 to 7.
    if (c.boardWidth > 0 && (!inside(m.fromIndex) || !inside(m.toIndex)))
        return "a cell is outside the " + std::to_string(c.boardWidth) + " x " +
               std::to_string(c.boardHeight) + " board";
    return {};
}

}  // namespace

// Also used for HostData, which derives from AccountData, and for both players of a full state, so
// a limit changed here changes all of these messages.
std::string MessageCheck::Profile(const AccountData& p) {
    // The id is required because the other checks compare players by it; an empty name is
    // accepted.
    if (p.UserID.empty() || p.UserID.size() > kMaxUserId) return "the user id is empty or too long";
    if (p.Name.size() > kMaxName) return "the name is too long";
    if (p.Truck.ID < 0 || p.Truck.Level < 1 || p.Truck.Level > kCheckMaxTruckLevel)
        return "the truck is out of range";
    if (static_cast<int>(p.Recipes.size()) > kMaxRecipes) return "more than three recipes";
    // Levels count from 1 for recipes as for the truck, so a record whose level was left at 0 is
    // refused.
    for (const AccountRecipeData& r : p.Recipes)
        if (r.ID < 0 || r.Level < 1 || r.Level > kMaxRecipeLevel) return "a recipe is out of range";
    const AccountPlayerData& l = p.PlayerData;
    // Gathered into one array so that all numeric look ids share a single range test; the eye
    // colour is a text and is checked by its length below.
    const int ids[] = {l.OutfitID,
                       l.AvatarSkinColorID,
                       l.AvatarHairColorID,
                       l.AvatarHairStyleID,
                       l.AvatarBrowStyleID,
                       l.AvatarSecondaryHairStyleID,
                       l.AvatarFacialHairStyleID,
                       l.AvatarMouthStyleID,
                       l.AvatarFaceAccessoryID,
                       l.AvatarShirtStyleID,
                       l.AvatarShirtColorID,
                       l.AvatarPantStyleID,
                       l.AvatarPantColorID,
                       l.AvatarShoeStyleID};
    for (int id : ids)
        if (!lookIdOk(id)) return "an avatar id is out of range";
    if (l.AvatarEyeColorID.size() > kMaxEyeColor) return "the eye colour is too long";
    return {};
}

std::string MessageCheck::Sender(const MessageContext& c, std::int32_t op,
                                 const std::string& sender) {
    // Comes first because the server's message has no sender, which the next test would refuse. A
    // phone that sends this code is turned away here.
    if (op == OpCode::SERVER_MATCH_END)
        return sender.empty() ? std::string() : "only the server sends it";
    if (sender.empty()) return "no sender";
    // Keeps a message that carries this player's own id from being taken as the opponent's.
    if (sender == c.localUserId) return "sent by this player";
    // Until the opponent's id is set, the code below lets only CLIENT_DATA go on to the role
    // checks; a HOST_DATA arriving that early is refused.
    if (c.opponentUserId.empty()) {
        // Only the opening message names the opponent.
        if (op != OpCode::CLIENT_DATA) return "the opponent is not known yet";
    } else if (sender != c.opponentUserId) {
        return "the sender is not the opponent";
    }
    // The handshake has a direction: the client's profile and the match start go to the host, the
    // host's record to the client. A phone in the wrong role refuses them even from the right
    // opponent.
    if ((op == OpCode::CLIENT_DATA || op == OpCode::MATCH_START) && !c.isHost)
        return "only the host receives it";
    if (op == OpCode::HOST_DATA && c.isHost) return "only the client receives it";
    // Both conditions are needed: a move is refused after the match has ended even if the turn
    // flag still names the opponent.
    if (turnOwnerCode(op) && (!c.matchRunning || !c.opponentOwnsTurn))
        return "the opponent does not own the turn";
    // Votes belong to the end of a match: one counted mid-match would open
    // a prompt at the end screen, or have the host start a second match.
    if ((op == OpCode::REMATCH_REQUEST || op == OpCode::REMATCH_CANCEL) && c.matchRunning)
        return "no rematch vote while the match runs";
    return {};
}

// Says nothing about who sent the message; that is the task of Sender. Each case parses into a
// fresh record and goes on to its values only when the parse succeeded.
std::string MessageCheck::Payload(const MessageContext& c, std::int32_t op,
                                  const std::string& json) {
    switch (op) {
        case OpCode::CLIENT_DATA: {
            ClientData data;
            if (std::string e = parse(json, data); !e.empty()) return e;
            return Profile(data);
        }
        case OpCode::HOST_DATA: {
            HostData data;
            if (std::string e = parse(json, data); !e.empty()) return e;
            return checkHostData(c, data);
        }
        case OpCode::MOVE_SWAP: {
            MoveSwapData data;
            if (std::string e = parse(json, data); !e.empty()) return e;
            return checkSwap(c, data);
        }
        case OpCode::MOVE_RECIPE: {
            MoveRecipeData data;
            if (std::string e = parse(json, data); !e.empty()) return e;
            // Slots count from 0 up to the number of the opponent's recipes: with three recipes 0
            // to 2 pass and 3 is refused, and with none every slot is refused.
            if (data.slot < 0 || data.slot >= c.opponentRecipes)
                return "Dropped a recipe move for slot " + std::to_string(data.slot) +
                       ": no such slot";
            return {};
        }
        case OpCode::FOODMOJI: {
            FoodmojiNetworkData data;
            if (std::string e = parse(json, data); !e.empty()) return e;
            // The enum is checked as a number, since the value comes from the message; moods 0 to
            // 3 are accepted.
            const auto mood = static_cast<std::int32_t>(data.type);
            if (mood < 0 || mood > 3) return "mood " + std::to_string(mood) + " does not exist";
            if (data.id < 0) return "emote " + std::to_string(data.id) + " does not exist";
            return {};
        }
        case OpCode::FULL_STATE_SEND: {
            FullStateData data;
            if (std::string e = parse(json, data); !e.empty()) return e;
            return checkFullState(c, data);
        }
        default:
            // The other codes carry nothing that is read.
            return {};
    }
}

}  // namespace app

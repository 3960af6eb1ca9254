// What the board model needs of the match around it: the turn owner's moves,
// score, objectives and draw chances, the state of the match, the tuning in
// force, the hand-offs to the serving, the likes meter and the recipe
// buttons, the match sounds and, online, the other phone's swaps. The model
// decides; the match keeps the players. Whoever owns the board (the gameplay
// scene, the tools, tests) implements this and hands it to
// VirtualGrid::SetMatch; without one the defaults stand in: no turn owner,
// nothing priced, the local tuning, offline and silent.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/data/RemoteGameplayData.h"
#include "app/data/SeasoningTileType.h"
#include "app/grid/GridIndex.h"
#include "app/grid/GridTypes.h"
#include "engine/math.h"
#include "engine/subscription.h"
#include "pw/input/INPUT_TYPE.h"

namespace app {

class Player;
class PlayerManager;
class VirtualTile;

// The sounds the board asks for; the match picks the clips.
enum class MatchSound {
    TileMoveNoMatch,
    CreateCrossTile,
    MatchCrossTile,
    MatchThree,
    MatchFour,
    MatchFive
};

class GridMatchHooks {
public:
    using Tiles = std::vector<std::shared_ptr<VirtualTile>>;

    virtual ~GridMatchHooks() = default;

    // --- the turn owner (every call does nothing without one) ---
    virtual bool HasTurnOwner() const { return false; }
    virtual bool TurnOwnerIsLocal() const { return false; }
    virtual bool TurnOwnerHasMoves() const { return false; }
    virtual bool TurnOwnerWon() const { return false; }
    // A swap spends one of the owner's moves.
    virtual void UseMoveAction() {}
    // The owner made a match this turn.
    virtual void TurnOwnerMatched() {}

    // The price of a match at the owner's rates (a neutral scorer without
    // an owner), where its likes show, and the likes themselves.
    virtual float PriceMatch(const std::vector<std::vector<GridIndex>>* matchSets,
                             const Tiles& matchedTiles, float cascadeMultiplier,
                             bool doResolutionStep) const {
        (void)matchSets, (void)matchedTiles, (void)cascadeMultiplier, (void)doResolutionStep;
        return 0;
    }
    virtual eng::Vec2 FloatingScorePosition(const Tiles& matchedTiles) const {
        (void)matchedTiles;
        return {0, 0};
    }
    // Adds to the owner's likes total and to its GetLikes objective.
    virtual void AddLikes(float likes) { (void)likes; }
    virtual void UpdateObjective(SinglePlayerObjectiveType objective, float value) {
        (void)objective, (void)value;
    }
    // The owner serves meals and its front customer asks for this kind.
    virtual bool ServesMeal(TileType kind) const {
        (void)kind;
        return false;
    }

    // Sets the owner's cascade chance and draws how many cascades to plant
    // (level session draws).
    virtual int DrawCascadeCount(float chance, const RemoteGameplayData& tuning) {
        (void)chance, (void)tuning;
        return 0;
    }
    // The owner's running chance (percent) of a seasoning tile in a refill.
    virtual float SeasoningSpawnChance() const { return 0; }
    virtual void SetSeasoningSpawnChance(float chance) { (void)chance; }
    // The seasoning kinds of the level the board was built from.
    virtual void SetLevelSeasonings(const std::vector<SeasoningTileType>& kinds) { (void)kinds; }

    // --- the match ---
    virtual bool IsMatchEnded() const { return false; }
    virtual bool IsSinglePlayer() const { return false; }
    // The tuning in force (the host's copy online).
    virtual const RemoteGameplayData& Tuning() const;
    // A swap starts: the battle stage readies its serving.
    virtual void PrepServeStart() {}
    // A settled board: true when the likes meter's end sequence takes it
    // instead of the view's idle step.
    virtual bool TakeSettledBoard() { return false; }
    // The owner has won: no recipe may fire any more.
    virtual void DisableRecipeButtons() {}
    virtual void PlaySound(MatchSound sound, float pitch) { (void)sound, (void)pitch; }

    // --- online ---
    virtual bool IsOnline() const { return false; }
    virtual void SendSwap(GridIndex from, GridIndex to, pw::INPUT_TYPE direction) {
        (void)from, (void)to, (void)direction;
    }
    // Calls `handler` with each swap received from the other phone while
    // the returned owner lives (it holds nothing when nothing is received,
    // and nothing of this object).
    virtual eng::Subscription ListenForReceivedSwaps(
        std::function<void(GridIndex from, GridIndex to)> handler) {
        (void)handler;
        return {};
    }

    // For match code that holds only the board (recipe effects, playback
    // credits). The model hands these on and never reads them.
    virtual Player* TurnOwner() const { return nullptr; }
    virtual PlayerManager* Players() const { return nullptr; }
};

}  // namespace app

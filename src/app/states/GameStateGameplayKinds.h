// The three gameplay roots.
//
//   Pvp       players from the rejoin snapshot when one is held: with a
//             computer replacement asked for (Main::ReconnectUsingAI) the
//             other side becomes a computer; else when the online hub is
//             Rebuilding, from the snapshot; otherwise (any other hub state,
//             or no snapshot) from the matchmaking screen's players, 3 moves
//             a turn. Hands the timer bar to the turn keeper and tells the
//             online hub. First frame: recipes, battle stage, likes meter,
//             then both scores refreshed (an addition of 0), local first.
//   Tutorial  matchmaking players, 3 moves a turn; the online hub is not told
//             and the scores are not refreshed.
//   1p        the single-player intro's player alone, its move limit a turn;
//             first frame: recipes, battle stage, objective panel.
// The controllers are scene content: unset ones are skipped with a warning.
#pragma once

#include "app/match/online/FullStateData.h"
#include "app/states/GameStateGameplay.h"

namespace app {

class BattleManager;
class LikeMeter;
class RecipeManager;
class SinglePlayerObjectivesUI;
class TurnTimer;

class GameStateGameplayPvp : public GameStateGameplay {
public:
    static constexpr int kMoveActionsPerTurn = 3;

    app::PlayerMode PlayerMode() const override { return app::PlayerMode::Pvp; }

    bool IsRematch() const { return isRematch_; }
    void setIsRematch(bool rematch) { isRematch_ = rematch; }
    bool PlayerWonPreviousMatch() const { return playerWonPreviousMatch_; }
    // A rematch's scene has loaded (the results scene is still there).
    void InitializeFromRematch();

    void awake() override;
    void start() override;
    MatchEntry FlowEntry() const override;

    RecipeManager* recipeManager = nullptr;
    BattleManager* battleManager = nullptr;
    LikeMeter* likeMeter = nullptr;
    TurnTimer* turnTimer = nullptr;

protected:
    // The rejoin snapshot the match was started with, if any; tests override it.
    virtual const FullStateData* heldSnapshot() const;

private:
    bool isRematch_ = false;
    bool playerWonPreviousMatch_ = false;
};

class GameStateGameplayTutorial : public GameStateGameplay {
public:
    app::PlayerMode PlayerMode() const override { return app::PlayerMode::Tutorial; }

    void awake() override;
    void start() override;
    MatchEntry FlowEntry() const override;

    RecipeManager* recipeManager = nullptr;
    BattleManager* battleManager = nullptr;
    LikeMeter* likeMeter = nullptr;
    TurnTimer* turnTimer = nullptr;
};

class GameStateGameplay1p : public GameStateGameplay {
public:
    app::PlayerMode PlayerMode() const override { return app::PlayerMode::SinglePlayer; }

    void awake() override;
    void start() override;
    MatchEntry FlowEntry() const override;

    RecipeManager* recipeManager = nullptr;
    BattleManager* battleManager = nullptr;
    TurnTimer* turnTimer = nullptr;
    SinglePlayerObjectivesUI* singlePlayerObjectivesUI = nullptr;
};

}  // namespace app

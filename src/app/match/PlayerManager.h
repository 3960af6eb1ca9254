// The turn cycle and the end of one match. It owns the local player, the
// other player (none in single-player) and the turn owner; starts each turn
// (moves refilled, the timer bar laid out, the turn intermission opened),
// begins it when the intermission closes, hands the turn over when the
// owner's moves are spent and the scene has settled (trails, then
// customers, then the battle stage's and the board view's hand-over
// animations), applies move time-outs and ends the match: by the win
// threshold, by the single-player objectives or the last move, or by force
// after repeated time-outs. Both phones of an online match run the same
// cycle; what one decides reaches the other as a match message.
//
// The gameplay root makes it when the scene is made, calls Update every
// frame and Dispose when it goes. It sets itself as its players' manager and
// clears that when they leave it or it goes. Current() is the most recently
// made manager still alive (the running match's), for the few places the
// rules reach it without a board. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/common/AppState.h"
#include "app/data/SeasoningTileType.h"
#include "app/match/Player.h"
#include "app/match/online/FullStateData.h"
#include "engine/event.h"
#include "engine/subscriptions.h"

namespace app {

class LevelManager;
class MatchContext;
class MatchOnline;
class MatchRecipes;
class MatchStage;
class ScreenPulse;
class MatchTurnTimer;
class QuestTracker;
class VirtualGrid;
struct MoveRecipeData;

class PlayerManager {
public:
    // Which set-up built the players.
    enum class Origin { None, Players, Reconnect, AIReconnect };
    enum class TransitionType : std::int32_t { BattleView = 0, GridView = 1 };

    static constexpr const char* TIMER_KEY_TIMEOUT_TIME = "timeout-time";
    static constexpr float TIMEOUT_TIME_MIN = 45.0f;
    static constexpr float kSinglePlayerEndDelay = 2.65f;
    static constexpr float kEndScreenDelay = 3.0f;

    // Raised once the match is over, before the end screen.
    static inline eng::Event<> OnGameOver;
    // The battle stage and the board view animate a hand-over; true when
    // the outgoing turn owner is local.
    static inline eng::Event<bool> PlayerTransition;

    // What the turn cycle asks of the board view; empty ones do nothing.
    struct ViewHooks {
        std::function<bool()> areTilesHinting;
        std::function<void()> stopHinting;
        std::function<bool()> showHint;
        std::function<void()> showGameOver;
    };
    ViewHooks& View() { return view_; }

    PlayerManager();
    ~PlayerManager();
    static PlayerManager* Current() { return live_.empty() ? nullptr : live_.back(); }
    PlayerManager(const PlayerManager&) = delete;
    PlayerManager& operator=(const PlayerManager&) = delete;

    // The match this turn cycle runs in: it reaches the board, the stage and
    // the recipes through it. Setting one fills its players slot; the slot
    // is emptied when the manager goes or moves to another match.
    void setMatch(MatchContext* match);
    MatchContext* Match() const { return match_; }
    // Parts of that match; none without one.
    MatchOnline* Online() const;
    MatchStage* Stage() const;
    VirtualGrid* Board() const;
    MatchRecipes* Recipes() const;
    ScreenPulse* Pulse() const;
    LevelManager* Levels() const;
    QuestTracker* Quests() const;

    // Computer players of an offline match (clamped to 0..2).
    static int NumberOfAIPlayers() { return numberOfAIPlayers_; }
    static void setNumberOfAIPlayers(int count);
    // The players handed to the gameplay root: online from the hub's
    // profiles; offline the saved profile and a random computer opponent.
    // `online`: the world's online layer, none offline.
    static PlayerPtr CreateLocalPlayer(const MatchOnline* online);
    static PlayerPtr CreateOtherPlayer(const MatchOnline* online);

    void InitializePlayers(PlayerPtr localPlayer, PlayerPtr otherPlayer, int moveActionsPerTurn);
    void InitializePlayersFromReconnect(const FullStateData& snapshot);
    void InitializePlayersFromAIReconnect(const FullStateData& snapshot);
    // AppState::OnStartGame: a fresh match, or the rejoined one (turn count not 0).
    void OnStartGame();
    // The board's level has been made: its seasoning kinds are copied.
    void UpdateSeasoningTypes();

    // --- turn cycle ---
    void SetupTurn();
    void OnTurnIntermissionClose();
    void InvokeNextTurn();
    void OnActiveTrailsFinish();
    void OnCustomersServed();
    void OnTurnChangeAnimFinish(TransitionType type);
    void OnTimeoutMoveTimer();
    void OnMoveTimeoutNetwork();
    void OnMoveRecipe(const MoveRecipeData& data);

    // --- match end ---
    float GetWinThreshold() const;
    void TriggerWin();
    void OnMatchEnd();
    void TriggerMatchForceEnd();
    void OnMatchForceEnd();
    void OnLikeMeterFillFinish();
    // The single-player score "1p-followers"; not awaited.
    void UpdateLeaderboard();

    void setTurnTimer(MatchTurnTimer* timer);
    MatchTurnTimer* TurnTimer() const { return turnTimer_; }

    void Update(float deltaTime) { matchDuration_ += deltaTime; }
    float MatchDuration() const { return matchDuration_; }

    const PlayerPtr& LocalPlayer() const { return local_; }
    const PlayerPtr& OtherPlayer() const { return other_; }
    int MoveActionsPerTurn() const { return moveActionsPerTurn_; }
    // The level's seasoning types.
    std::vector<SeasoningTileType> SeasoningTypes;
    // Set by the turn intermission: the local player began the match.
    bool LocalPlayerWonCoinToss = false;
    Origin origin() const { return origin_; }

    const PlayerPtr& TurnOwner() const { return turnOwner_; }
    // Setting none is logged.
    void setTurnOwner(PlayerPtr owner);
    // False (logged) without a turn owner.
    bool IsTurnOwnerLocal() const;
    // The turns set up so far: 1 during the first turn.
    int TurnCount() const { return turnCount_; }
    void setTurnCount(int count) { turnCount_ = count; }
    bool IsMatchEnd() const { return isMatchEnd_; }
    void setIsMatchEnd(bool ended) { isMatchEnd_ = ended; }
    // Above 0: used in place of the match's own threshold.
    void setWinThreshold(float threshold) { winThreshold_ = threshold; }
    bool IsCurrentTurnActive() const { return isCurrentTurnActive_; }
    bool DisableMeterFill() const { return disableMeterFill_; }
    bool IsTutorial() const { return isTutorial_; }
    // The match ended after repeated move time-outs.
    bool IsForcedEnd() const { return isForcedEnd_; }
    bool WaitingForActiveTrails() const { return waitingForActiveTrailsToFinish_; }
    bool WaitingForCustomers() const { return waitingForCustomers_; }

    void Dispose();

private:
    // Makes `manager` the player's manager, or clears this one's.
    void adopt(const PlayerPtr& player, PlayerManager* manager);
    void takePlayers(PlayerPtr local, PlayerPtr other);
    void Setup();
    void SetupRejoinedMatch();
    void chooseFirstTurnOwner();
    void rebuildFrom(const FullStateData& snapshot, Player::PlayerControlType otherControl);
    void listenForPlayerLeave();
    // A received 2001; dropped during the local player's own turn.
    void onReceivedMoveTimeout();
    void stopListeningForPlayerLeave();
    void endScreenAfter(float seconds);
    void logPvpEnd();

    PlayerPtr local_;
    PlayerPtr other_;
    int moveActionsPerTurn_ = 0;
    float matchDuration_ = 0;
    MatchTurnTimer* turnTimer_ = nullptr;
    Origin origin_ = Origin::None;
    PlayerPtr turnOwner_;
    int turnCount_ = 0;
    bool isMatchEnd_ = false;
    float winThreshold_ = 0;
    bool isCurrentTurnActive_ = false;
    bool disableMeterFill_ = false;
    bool isTutorial_ = false;
    bool isForcedEnd_ = false;
    bool battleViewTransitionFinished_ = false;
    bool gridViewTransitionFinished_ = false;
    bool waitingForActiveTrailsToFinish_ = false;
    bool waitingForCustomers_ = false;
    ViewHooks view_;
    // Last, so that they end before anything their handlers use.
    eng::Subscriptions subscriptions_;
    eng::Subscription fillFinish_;   // until the match end
    eng::Subscription playerLeave_;  // while the remote's turn has timed out
    static inline int numberOfAIPlayers_ = 1;
    // Live managers, newest last; they may go in any order.
    static inline std::vector<PlayerManager*> live_;
    MatchContext* match_ = nullptr;
};

}  // namespace app

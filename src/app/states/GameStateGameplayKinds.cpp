/*
 * Creates the players and starts the scene's controllers for each kind of match. Every awake()
 * runs the base step first, because that puts the match context in place from which the players
 * are read and which the turn keeper is given. When no context was adopted, the base step calls
 * the kind's FlowEntry(), which adds the players to what the flow already holds. Every start()
 * likewise runs the base step, then initializes the controllers in a fixed order.
 */
#include "app/states/GameStateGameplayKinds.h"

#include <string>

#include "app/battle/BattleManager.h"
#include "app/battle/LikeMeter.h"
#include "app/battle/TurnTimer.h"
#include "app/network/NetworkHub.h"
#include "app/recipes/RecipeManager.h"
#include "app/shell/Main.h"
#include "app/singleplayer/ScreenSinglePlayerTransition.h"
#include "app/singleplayer/SinglePlayerObjectivesUI.h"
#include "app/states/GameStateResults.h"
#include "app/ui/matchmaking/ScreenPvpMatchmaking.h"
#include "engine/log.h"
#include "engine/world.h"

namespace app {

const FullStateData* GameStateGameplayPvp::heldSnapshot() const {
    // A refused duplicate root has lost its context by now, so it holds no snapshot either.
    return Match() ? Match()->fullState() : nullptr;
}

namespace {

// The matchmaking screen's players, as the game's flow leaves them.
MatchEntry matchmakingEntry(MatchEntry entry) {
    entry.local = ScreenPvpMatchmaking::LocalPlayer;
    entry.other = ScreenPvpMatchmaking::OtherPlayer;
    return entry;
}

const MatchEntry& entryOf(const GameStateGameplay& root) {
    // The rest of awake() still runs on a refused root, which has no context. It then reads this
    // empty entry, kept static so that the returned reference stays valid.
    static const MatchEntry none;
    return root.Match() ? root.Match()->entry() : none;
}

}  // namespace

MatchEntry GameStateGameplayPvp::FlowEntry() const {
    return matchmakingEntry(GameStateGameplay::FlowEntry());
}

MatchEntry GameStateGameplayTutorial::FlowEntry() const {
    return matchmakingEntry(GameStateGameplay::FlowEntry());
}

MatchEntry GameStateGameplay1p::FlowEntry() const {
    MatchEntry entry = GameStateGameplay::FlowEntry();
    entry.local = ScreenSinglePlayerTransition::LocalPlayer;
    return entry;
}

namespace {

// Scene content that is missing is left out of the match, with a warning.
template <class T>
void initialize(T* controller, const char* root, const char* what) {
    if (controller)
        controller->Initialize();
    else
        eng::Log::warning(std::string("[") + root + "](Start) No " + what + " in the scene");
}

void refresh(const PlayerPtr& player) {
    // A side without a player is skipped.
    if (player) player->Score().Add(0);
}

}  // namespace

// --- PvP ---------------------------------------------------------------------

void GameStateGameplayPvp::awake() {
    GameStateGameplay::awake();
    app::PlayerManager& manager = createPlayerManager();
    const FullStateData* snapshot = heldSnapshot();
    NetworkHub* hub = world().service<NetworkHub>();
    // The computer replacement is tested first: with the flag set and the hub Rebuilding at the
    // same time, the other side still becomes a computer.
    if (snapshot && Main::ReconnectUsingAI)
        manager.InitializePlayersFromAIReconnect(*snapshot);
    else if (snapshot && hub && hub->State == NetworkHubState::Rebuilding)
        manager.InitializePlayersFromReconnect(*snapshot);
    else
        manager.InitializePlayers(entryOf(*this).local, entryOf(*this).other, kMoveActionsPerTurn);
    // Handed over before the hub is told, so by then the keeper has both its players and its
    // timer.
    manager.setTurnTimer(turnTimer);
    // A match without the online layer (the computer, offline) has no hub
    // to tell; that is no fault.
    if (hub)
        hub->OnGameStateGameplayAwake();
    else
        eng::Log::info("[GameStateGameplayPvp](Awake) No NetworkHub to tell");
}

void GameStateGameplayPvp::start() {
    GameStateGameplay::start();
    initialize(recipeManager, "GameStateGameplayPvp", "RecipeManager");
    initialize(battleManager, "GameStateGameplayPvp", "BattleManager");
    initialize(likeMeter, "GameStateGameplayPvp", "LikeMeter");
    // Comes last, once the controllers above have been initialized. The keeper is null after the
    // root has been released.
    if (app::PlayerManager* manager = PlayerManager()) {
        refresh(manager->LocalPlayer());
        refresh(manager->OtherPlayer());
    }
}

void GameStateGameplayPvp::InitializeFromRematch() {
    isRematch_ = true;
    const GameStateResults* results = GameStateResults::Instance();
    if (!results)
        eng::Log::warning("[GameStateGameplayPvp](InitializeFromRematch) No results root");
    // Read while the results root is still there. Without one the previous match counts as not
    // won, and the rematch goes on.
    playerWonPreviousMatch_ = results && results->PlayerWonThisMatch();
    if (app::PlayerManager* manager = PlayerManager()) {
        // Only the scores are reset here; the players made by awake() stay, and a missing side is
        // passed over.
        if (const PlayerPtr& local = manager->LocalPlayer()) local->Score().Reset();
        if (const PlayerPtr& other = manager->OtherPlayer()) other->Score().Reset();
    }
}

// --- Tutorial ------------------------------------------------------------------

void GameStateGameplayTutorial::awake() {
    GameStateGameplay::awake();
    app::PlayerManager& manager = createPlayerManager();
    // The move count is the PvP root's constant, so changing it there changes the tutorial as
    // well.
    manager.InitializePlayers(entryOf(*this).local, entryOf(*this).other,
                              GameStateGameplayPvp::kMoveActionsPerTurn);
    manager.setTurnTimer(turnTimer);
}

void GameStateGameplayTutorial::start() {
    GameStateGameplay::start();
    initialize(recipeManager, "GameStateGameplayTutorial", "RecipeManager");
    initialize(battleManager, "GameStateGameplayTutorial", "BattleManager");
    initialize(likeMeter, "GameStateGameplayTutorial", "LikeMeter");
}

// --- Single player -------------------------------------------------------------

void GameStateGameplay1p::awake() {
    GameStateGameplay::awake();
    app::PlayerManager& manager = createPlayerManager();
    // Null stands for the absent opponent. MoveLimit is read during creation, so it must be set
    // before this root is made.
    manager.InitializePlayers(entryOf(*this).local, nullptr,
                              ScreenSinglePlayerTransition::MoveLimit);
    manager.setTurnTimer(turnTimer);
}

void GameStateGameplay1p::start() {
    GameStateGameplay::start();
    initialize(recipeManager, "GameStateGameplay1p", "RecipeManager");
    initialize(battleManager, "GameStateGameplay1p", "BattleManager");
    initialize(singlePlayerObjectivesUI, "GameStateGameplay1p", "SinglePlayerObjectivesUI");
}

}  // namespace app

// The turn keeper's life: its event handlers, the three ways its players are
// set up, and the start of a fresh or a rejoined match.
#include "app/match/PlayerManager.h"
#include "app/common/AppState.h"

#include <algorithm>
#include <optional>

#include "app/common/ConstantsEvent.h"
#include "app/common/ScreenAssets.h"
#include "app/data/Database.h"
#include "app/data/Tutorial.h"
#include "app/data/save/PlayerData.h"
#include "app/grid/level/LevelData.h"
#include "app/match/LevelManager.h"
#include "app/match/MatchContext.h"
#include "app/match/MatchOnline.h"
#include "app/match/MatchRecipes.h"
#include "app/match/MatchStage.h"
#include "app/match/MatchTurnTimer.h"
#include "app/match/PlayerProfileAI.h"
#include "app/quests/QuestTracker.h"
#include "engine/log.h"
#include "engine/world.h"
#include "pw/random/Random.h"

namespace app {

namespace {

// Gives 0 without a save, the same as for kingdom 0, so Setup runs its coin-flip check in both
// cases.
int savedKingdom() {
    const Save::PlayerData* save = Database::PlayerData();
    return save ? save->KingdomID() : 0;
}

}  // namespace

PlayerManager::PlayerManager() {
    // Wraps a member function as a handler held in subscriptions_. The handlers capture this, so
    // they must be dropped before the object goes, which Dispose does.
    auto hold = [this](eng::Event<>& event, void (PlayerManager::*handler)()) {
        subscriptions_.subscribe(event, [this, handler] { (this->*handler)(); });
    };
    hold(MatchOnline::OnMoveTimeout, &PlayerManager::onReceivedMoveTimeout);
    hold(MatchOnline::OnMatchEnd, &PlayerManager::OnMatchEnd);
    hold(MatchOnline::OnMatchForceEnd, &PlayerManager::OnMatchForceEnd);
    hold(AppState::OnStartGame, &PlayerManager::OnStartGame);
    subscriptions_.subscribe(MatchOnline::OnMoveRecipe,
                             [this](const MoveRecipeData& data) { OnMoveRecipe(data); });
    hold(MatchTurnTimer::OnMoveTimeout, &PlayerManager::OnTimeoutMoveTimer);
    // The flow is read once, at construction: changing it later doesn't add or remove this
    // handler.
    if (!AppState::isSinglePlayerFlow)
        fillFinish_ =
            MatchStage::OnLikeMeterFillFinish.subscribe([this] { OnLikeMeterFillFinish(); });
    live_.push_back(this);
}

// Players are shared and can outlive the cycle, so their pointers back to it are cleared first.
// turnOwner_ is included because it may be neither of the two players.
PlayerManager::~PlayerManager() {
    adopt(local_, nullptr);
    adopt(other_, nullptr);
    adopt(turnOwner_, nullptr);
    setMatch(nullptr);
    Dispose();
    live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end());
}

void PlayerManager::setMatch(MatchContext* match) {
    // Another cycle may have registered itself in the old context since; its entry is left alone.
    if (match_ && match_->players == this) match_->players = nullptr;
    match_ = match;
    if (match_) match_->players = this;
}

// Like the getters below, looks the part up in the context at each call and gives null when no
// match is set, so callers test the result.
MatchOnline* PlayerManager::Online() const {
    return match_ ? match_->online() : nullptr;
}

MatchStage* PlayerManager::Stage() const {
    return match_ ? match_->stage.get() : nullptr;
}

VirtualGrid* PlayerManager::Board() const {
    return match_ ? match_->board.get() : nullptr;
}

MatchRecipes* PlayerManager::Recipes() const {
    return match_ ? match_->recipes.face() : nullptr;
}

ScreenPulse* PlayerManager::Pulse() const {
    return match_ ? match_->pulse.get() : nullptr;
}

LevelManager* PlayerManager::Levels() const {
    return match_ ? match_->levels() : nullptr;
}

QuestTracker* PlayerManager::Quests() const {
    return match_ ? match_->world().service<QuestTracker>() : nullptr;
}

// Letting go works only while this cycle is still the player's manager, so a player that has moved
// to another cycle keeps its new one. Taking replaces whatever manager was set.
void PlayerManager::adopt(const PlayerPtr& player, PlayerManager* manager) {
    if (player && (player->Manager() == this || manager == this)) player->setManager(manager);
}

void PlayerManager::takePlayers(PlayerPtr local, PlayerPtr other) {
    // The old pair is let go before the new one is taken: a player in both pairs would otherwise
    // end up with no manager.
    adopt(local_, nullptr);
    adopt(other_, nullptr);
    local_ = std::move(local);
    other_ = std::move(other);
    adopt(local_, this);
    adopt(other_, this);
}

void PlayerManager::Dispose() {
    subscriptions_.clear();
    fillFinish_.reset();
    stopListeningForPlayerLeave();
    if (waitingForActiveTrailsToFinish_)
        if (MatchRecipes* recipes = Recipes()) recipes->setOnActiveTrailsFinish(nullptr);
    waitingForActiveTrailsToFinish_ = false;
}

void PlayerManager::setNumberOfAIPlayers(int count) {
    numberOfAIPlayers_ = std::clamp(count, 0, 2);
}

// Links both ways: the cycle drives the bar, and the bar learns whose turns it shows. Null clears
// only the cycle's side.
void PlayerManager::setTurnTimer(MatchTurnTimer* timer) {
    turnTimer_ = timer;
    if (timer) timer->setPlayerManager(this);
}

void PlayerManager::setTurnOwner(PlayerPtr owner) {
    // Null is logged but still stored, leaving the turn without an owner.
    if (!owner) eng::Log::warning("Turn owner is null");
    // A turn owner from outside the two players plays in this cycle while
    // it owns the turn.
    if (turnOwner_ && turnOwner_ != owner && turnOwner_ != local_ && turnOwner_ != other_)
        adopt(turnOwner_, nullptr);
    // An owner that already has a manager keeps it.
    if (owner && !owner->Manager()) owner->setManager(this);
    turnOwner_ = std::move(owner);
}

bool PlayerManager::IsTurnOwnerLocal() const {
    if (!turnOwner_) {
        eng::Log::error("Turn owner is null.");
        return false;
    }
    // Compares the player objects, not their user ids.
    return turnOwner_ == local_;
}

void PlayerManager::InitializePlayers(PlayerPtr localPlayer, PlayerPtr otherPlayer,
                                      int moveActionsPerTurn) {
    turnCount_ = 0;
    takePlayers(std::move(localPlayer), std::move(otherPlayer));
    moveActionsPerTurn_ = moveActionsPerTurn;
    turnOwner_.reset();
    origin_ = Origin::Players;
}

void PlayerManager::rebuildFrom(const FullStateData& s, Player::PlayerControlType otherControl) {
    moveActionsPerTurn_ = 3;
    turnOwner_.reset();
    // The sending phone put its own player in `sender`.
    takePlayers(std::make_shared<Player>(s.receiver, true, Player::PlayerControlType::Manual),
                std::make_shared<Player>(s.sender, false, otherControl));
    // For example, 4 and 3 completed turns give 7; a negative count is taken as 0.
    turnCount_ = std::max(0, s.receiver.turnsCompleted) + std::max(0, s.sender.turnsCompleted);
    // Needs the new local_ from takePlayers. An id that isn't the local player's gives the turn to
    // the other player.
    setTurnOwner(s.turnOwnerID == local_->AccountData().UserID ? local_ : other_);
}

void PlayerManager::InitializePlayersFromReconnect(const FullStateData& snapshot) {
    rebuildFrom(snapshot, Player::PlayerControlType::Network);
    origin_ = Origin::Reconnect;
}

void PlayerManager::InitializePlayersFromAIReconnect(const FullStateData& snapshot) {
    // Sending is stopped before the other player is rebuilt as a computer.
    if (MatchOnline* online = Online()) online->StopSending();
    rebuildFrom(snapshot, Player::PlayerControlType::AI);
    origin_ = Origin::AIReconnect;
    AppState::ReconnectUsingAI = false;
}

void PlayerManager::UpdateSeasoningTypes() {
    const LevelManager* levels = Levels();
    const Grid::LevelData* level = levels ? levels->CurrentLevelData() : nullptr;
    // Without a level the list is emptied, so the types of an earlier level don't remain.
    SeasoningTypes = level ? level->SeasoningTypes() : std::vector<SeasoningTileType>{};
}

// The turn count picks the path: InitializePlayers sets it to 0, which leads to Setup, while a
// rebuilt match with completed turns resumes.
void PlayerManager::OnStartGame() {
    if (turnCount_ != 0)
        SetupRejoinedMatch();
    else
        Setup();
}

void PlayerManager::chooseFirstTurnOwner() {
    const MatchOnline* online = Online();
    // Relies on Setup having set isTutorial_ already: in a lesson the local player starts, without
    // a draw.
    if (AppState::isSinglePlayerFlow || isTutorial_ || !other_) {
        setTurnOwner(local_);
    } else if (online && online->IsActive()) {
        // Also in a rematch: the host's message names the first mover, so
        // both phones agree even where they disagree on who won.
        setTurnOwner(online->FirstPlayer() == local_->AccountData().UserID ? local_ : other_);
    } else {
        // A draw of 0.3 gives the other player the first turn, 0.7 the local one.
        const float r = pw::Random::random(pw::Random::kDefaultSession);
        setTurnOwner(r < 0.5f ? other_ : local_);
    }
}

// The order matters: flags are cleared, then a lesson is looked for, since it affects who starts;
// the turn itself begins only once both players are prepared.
void PlayerManager::Setup() {
    isMatchEnd_ = disableMeterFill_ = isTutorial_ = isForcedEnd_ = false;
    const int kingdom = savedKingdom();
    PlayerProfileAI::SetupAIProfile(kingdom);
    const MatchOnline* online = Online();
    const bool offlinePvp = !AppState::isSinglePlayerFlow && !(online && online->IsActive());
    if (offlinePvp) {
        const std::optional<TUTORIAL_STEP> step = Tutorial::KingdomTutorialStep(kingdom);
        if (step && !Tutorial::HasCompleted(*step)) {
            setTurnOwner(local_);
            isTutorial_ = true;
        }
    }
    chooseFirstTurnOwner();
    if (local_) local_->PrepareForMatch(moveActionsPerTurn_);
    if (other_) other_->PrepareForMatch(moveActionsPerTurn_);
    // The coin-flip lesson's popup comes first; the tutorial board starts
    // the first turn when it closes.
    if (offlinePvp && kingdom == 0 && !Tutorial::HasCompleted(TUTORIAL_STEP::COIN_FLIP)) {
        // The step is set as the popup opens, not when it closes.
        if (Save::PlayerData* save = Database::PlayerData())
            save->setTutorialStep(TUTORIAL_STEP::COIN_FLIP);
        ConstantsEvent::dispatchFlow(FLOW::TUTORIAL_POPUP_OPEN);
        return;
    }
    SetupTurn();
}

// Picks no first owner, since rebuildFrom has set it from the snapshot, and looks for no lesson.
void PlayerManager::SetupRejoinedMatch() {
    isTutorial_ = isMatchEnd_ = disableMeterFill_ = isForcedEnd_ = false;
    if (local_) local_->PrepareForRejoinedMatch(moveActionsPerTurn_);
    if (other_) other_->PrepareForRejoinedMatch(moveActionsPerTurn_);
    SetupTurn();
}

}  // namespace app

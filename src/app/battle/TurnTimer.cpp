#include "app/battle/TurnTimer.h"

#include <algorithm>
#include <string>

#include "app/Main.h"
#include "app/data/Database.h"
#include "app/data/save/PlayerData.h"
#include "app/grid/VirtualGrid.h"
#include "app/match/PlayerManager.h"
#include "app/match/ScreenPulse.h"
#include "app/network/NetworkHub.h"
#include "engine/log.h"
#include "engine/world.h"

namespace app {

namespace {

constexpr int kDefaultTimeoutLimit = 3;

int timeoutLimit() {
    const RemoteSettingsData* settings = Database::RemoteSettingsData();
    return settings ? settings->GameplayTimeoutLimit() : kDefaultTimeoutLimit;
}

void freeBoardInput() {
    if (VirtualGrid* board = VirtualGrid::Instance()) board->view().SetInputLocked(false);
}

}  // namespace

float TurnTimer::TimePerMoveForKingdom(const RemoteGameplayData& tuning, int kingdom) {
    if (kingdom <= 1) return tuning.TimePerMoveBeginner();
    if (kingdom <= 3) return tuning.TimerPerMoveIntermediate();
    return tuning.TimePerMoveExpert();
}

TurnTimer::~TurnTimer() {
    unsubscribe();
}

void TurnTimer::awake() {
    const Save::PlayerData* player = Database::PlayerData();
    TimePerMove = TimePerMoveForKingdom(NetworkHub::CurrentRemoteGameplayData(),
                                        player ? player->KingdomID() : 0);
    moveStartHandler_ = NetworkHub::OnMoveStart.add([this] { onRemoteStart(); });
    leaveHandler_ = NetworkHub::OnPlayerLeave.add([this] { onRemoteStart(); });
}

void TurnTimer::onDestroy() {
    unsubscribe();
}

void TurnTimer::unsubscribe() {
    if (moveStartHandler_) NetworkHub::OnMoveStart.remove(moveStartHandler_);
    if (leaveHandler_) NetworkHub::OnPlayerLeave.remove(leaveHandler_);
    moveStartHandler_ = leaveHandler_ = 0;
}

void TurnTimer::SetupTurn() {
    PlayerManager* manager = manager_ ? manager_ : PlayerManager::Current();
    const Player* owner = manager ? manager->TurnOwner().get() : nullptr;
    if (!owner) return;
    // Kept from turn to turn: each slot keeps its count of time-outs.
    timers_.resize(static_cast<std::size_t>(std::max(0, owner->MoveActionsPerTurn())));
    for (MoveTimer& timer : timers_)
        timer.Close(true);
    activeSlot_ = pendingSlot_ = -1;
    waitingForRemote_ = false;
    timed_ = !Main::isSinglePlayerFlow;
    movesLeftShown_ = owner->MoveActionsAvailable();
}

void TurnTimer::StartMove() {
    PlayerManager* manager = manager_ ? manager_ : PlayerManager::Current();
    Player* owner = manager ? manager->TurnOwner().get() : nullptr;
    if (!owner) return;
    const int slot = owner->MoveActionsPerTurn() - owner->MoveActionsAvailable();
    NetworkHub* hub = NetworkHub::Instance();
    const bool online = hub && hub->IsActive();
    if (slot < 0 || slot >= static_cast<int>(timers_.size())) {
        eng::Log::warning("Trying to start a move timer for an incorrect move index " +
                          std::to_string(slot) + ".");
        if (!online && slot == static_cast<int>(timers_.size()) && !owner->HasMoves()) {
            eng::Log::info("Out of moves to ending turn");
            owner->EndTurn();
        }
        return;
    }
    if (!timed_) {
        freeBoardInput();
        return;
    }
    if (online && owner->IsLocal()) {
        hub->SendMatchState(OpCode::MOVE_START, "");
    } else if (online && hub->State == NetworkHubState::BothConnected) {
        pendingSlot_ = slot;
        waitingForRemote_ = true;
        return;
    }
    beginSlot(slot);
}

void TurnTimer::onRemoteStart() {
    if (!waitingForRemote_) return;
    waitingForRemote_ = false;
    const int slot = pendingSlot_;
    pendingSlot_ = -1;
    if (slot >= 0 && slot < static_cast<int>(timers_.size())) beginSlot(slot);
}

void TurnTimer::beginSlot(int slot) {
    timers_[static_cast<std::size_t>(slot)].Begin(TimePerMove +
                                                  (slot == 0 ? FirstMoveExtraTime : 0));
    activeSlot_ = slot;
    freeBoardInput();
}

void TurnTimer::AdvanceTimer(int movesLeft, bool timeRanOut) {
    PlayerManager* manager = manager_ ? manager_ : PlayerManager::Current();
    const Player* owner = manager ? manager->TurnOwner().get() : nullptr;
    const int perTurn = owner ? owner->MoveActionsPerTurn() : static_cast<int>(timers_.size());
    const int slot = perTurn - movesLeft - 1;
    if (slot >= 0 && slot < static_cast<int>(timers_.size()))
        timers_[static_cast<std::size_t>(slot)].Close(timeRanOut);
    if (slot == activeSlot_) activeSlot_ = -1;
    waitingForRemote_ = false;
    movesLeftShown_ = movesLeft;
    if (!timed_ && movesLeft == 3)
        if (ScreenPulse* pulse = ScreenPulse::Instance()) pulse->StartPulse();
}

void TurnTimer::update() {
    if (activeSlot_ < 0) return;
    // An ended match spends no more moves.
    PlayerManager* players = manager_ ? manager_ : PlayerManager::Current();
    if (players && players->IsMatchEnd()) {
        timers_[static_cast<std::size_t>(activeSlot_)].Close(true);
        activeSlot_ = -1;
        return;
    }
    const int slot = activeSlot_;
    if (!timers_[static_cast<std::size_t>(slot)].Tick(world().time().deltaTime)) return;
    activeSlot_ = -1;
    MoveTimer::OnTimeout.raise();
    // The handler may have laid the bar out again; the slot's count stays.
    if (slot >= static_cast<int>(timers_.size())) return;
    if (timers_[static_cast<std::size_t>(slot)].CountTimeout() < timeoutLimit()) return;
    PlayerManager* manager = manager_ ? manager_ : PlayerManager::Current();
    if (manager) manager->TriggerMatchForceEnd();
}

}  // namespace app

// The hub's match messages both ways, its state changes and the hand-over
// of the other player to the computer.
#include <string>

#include "app/grid/VirtualGrid.h"
#include "app/grid/level/LevelActions.h"
#include "app/match/PlayerManager.h"
#include "app/network/FullStateData.h"
#include "app/network/NetworkHub.h"
#include "app/states/GameStateGameplay.h"
#include "engine/json/record.h"
#include "engine/log.h"
#include "pw/random/Random.h"

namespace app {

namespace {

const char* stateName(NetworkHubState state) {
    switch (state) {
        case NetworkHubState::Idle:
            return "Idle";
        case NetworkHubState::BothConnected:
            return "BothConnected";
        case NetworkHubState::OtherDisconnected:
            return "OtherDisconnected";
        case NetworkHubState::OtherReconnecting:
            return "OtherReconnecting";
        case NetworkHubState::OtherRebuilding:
            return "OtherRebuilding";
        case NetworkHubState::Disconnected:
            return "Disconnected";
        case NetworkHubState::Reconnecting:
            return "Reconnecting";
        case NetworkHubState::Rebuilding:
            return "Rebuilding";
    }
    return "Unknown";
}

template <class T>
void raiseParsed(const std::string& json, std::int32_t opCode, eng::Event<const T&>& event) {
    auto parsed = eng::fromJson<T>(json);
    if (!parsed) {
        eng::Log::warning("NetworkHub: dropped op code " + std::to_string(opCode) +
                          " with an unreadable payload");
        return;
    }
    event.raise(*parsed.value);
}

}  // namespace

void NetworkHub::setState(NetworkHubState state) {
    State = state;
    eng::Log::info(std::string("Network Hub State: ") + stateName(state));
}

void NetworkHub::SendMatchTimeout() {
    setState(NetworkHubState::BothConnected);
    SendMatchState(OpCode::MATCH_TIMEOUT, "");
    OnMatchDropped.raise();
}

void NetworkHub::SendFullStateResponse() {
    FullStateData snapshot;
    snapshot.LevelData = LevelData;
    snapshot.RandomSeed = pw::Random::getSeed(LevelActions::RANDOM_SESSION_ID);
    if (const VirtualGrid* board = VirtualGrid::Instance()) {
        snapshot.GridData = Network::GridData::FromBoard(board->VirtualCells());
        snapshot.NumSeasoningsSpawned = board->TotalSeasoningsSpawned();
    }
    if (const PlayerManager* manager = PlayerManager::Current()) {
        if (manager->TurnOwner()) snapshot.turnOwnerID = manager->TurnOwner()->AccountData().UserID;
        if (manager->LocalPlayer()) snapshot.sender = manager->LocalPlayer()->ToNetworkData();
        if (manager->OtherPlayer()) snapshot.receiver = manager->OtherPlayer()->ToNetworkData();
    }
    snapshot.IsRematch = IsRematch;
    SendMatchState(OpCode::FULL_STATE_SEND, eng::toJson(snapshot));
    eng::Log::info(std::to_string(snapshot.RandomSeed) + " = random seed being sent");
    setState(NetworkHubState::OtherRebuilding);
}

void NetworkHub::ReceiveMatchState(std::int32_t opCode, const std::string& json) {
    switch (opCode) {
        case OpCode::MOVE_SWAP:
            raiseParsed(json, opCode, OnMoveSwap);
            return;
        case OpCode::MOVE_RECIPE:
            raiseParsed(json, opCode, OnMoveRecipe);
            return;
        case OpCode::MATCH_END:
            OnMatchEnd.raise();
            return;
        case OpCode::MATCH_FORCE_END:
            OnMatchForceEnd.raise();
            return;
        case OpCode::MOVE_TIMEOUT:
            OnMoveTimeout.raise();
            return;
        case OpCode::MOVE_START:
            OnMoveStart.raise();
            return;
        case OpCode::TURN_READY:
            OnTurnReady.raise();
            return;
        default:
            eng::Log::warning("NetworkHub: no handler for op code " + std::to_string(opCode));
    }
}

void NetworkHub::PlayerTimeout() {
    IsEnabled = false;
    setState(NetworkHubState::OtherDisconnected);
    OnPlayerLeave.raise();
    if (GameStateGameplay::Instance()) InjectAI();
    if (disconnectSocket) disconnectSocket();
}

void NetworkHub::InjectAI() {
    InjectedAI = true;
    PlayerManager* manager = PlayerManager::Current();
    if (!manager || !manager->OtherPlayer()) return;
    Player& other = *manager->OtherPlayer();
    other.setControlType(Player::PlayerControlType::AI);
    if (manager->TurnOwner().get() == &other) other.DoAITurn();
}

}  // namespace app

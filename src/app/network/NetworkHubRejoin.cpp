// Rejoining a running match: the snapshot of the phone that stayed (5003)
// and the request of the phone that came back (5002). The staying phone
// sends the snapshot at its next turn set-up; the rejoining phone rebuilds
// the match from it through the reconnect flow.
#include <memory>

#include "app/common/AppState.h"
#include "app/common/ConstantsEvent.h"
#include "app/grid/VirtualGrid.h"
#include "app/grid/level/LevelActions.h"
#include "app/match/MatchContext.h"
#include "app/match/PlayerManager.h"
#include "app/match/online/FullStateData.h"
#include "app/network/NetworkHub.h"
#include "engine/json/record.h"
#include "engine/log.h"
#include "pw/random/Random.h"

namespace app {

FullStateData NetworkHub::GetCurrentFullStateData() const {
    FullStateData snapshot;
    snapshot.LevelData = LevelData;
    snapshot.RandomSeed = pw::Random::getSeed(LevelActions::RANDOM_SESSION_ID);
    if (const VirtualGrid* board = MatchContext::BoardIn(world())) {
        snapshot.GridData = Network::GridData::FromBoard(board->VirtualCells());
        snapshot.NumSeasoningsSpawned = board->TotalSeasoningsSpawned();
    }
    if (const PlayerManager* manager = MatchContext::PlayersIn(world())) {
        if (manager->TurnOwner()) snapshot.turnOwnerID = manager->TurnOwner()->AccountData().UserID;
        if (manager->LocalPlayer()) snapshot.sender = manager->LocalPlayer()->ToNetworkData();
        if (manager->OtherPlayer()) snapshot.receiver = manager->OtherPlayer()->ToNetworkData();
    }
    snapshot.IsRematch = IsRematch;
    return snapshot;
}

void NetworkHub::SendFullStateResponse() {
    const FullStateData snapshot = GetCurrentFullStateData();
    SendMatchState(OpCode::FULL_STATE_SEND, eng::toJson(snapshot));
    // The rebuilt match takes frames from here on.
    restartFrames();
    eng::Log::info(std::to_string(snapshot.RandomSeed) + " = random seed being sent");
    setState(NetworkHubState::OtherRebuilding);
}

void NetworkHub::SendFullStateRequest() {
    setState(NetworkHubState::Reconnecting);
    restartFrames();
    SendMatchState(OpCode::FULL_STATE_REQUEST, "");
}

void NetworkHub::onFullStateRequest() {
    setState(NetworkHubState::OtherReconnecting);
    const PlayerManager* manager = MatchContext::PlayersIn(world());
    if (!MatchContext::RootIn(world()) || (manager && manager->IsMatchEnd())) SendMatchTimeout();
}

void NetworkHub::onFullStateSend(const std::string& json) {
    if (State != NetworkHubState::Reconnecting || AppState::isSinglePlayerFlow) {
        eng::Log::info("NetworkHub: a snapshot nobody waits for is ignored");
        return;
    }
    auto parsed = eng::fromJson<FullStateData>(json);
    if (!parsed) return;
    setState(NetworkHubState::Rebuilding);
    playersReady_ = 0;
    otherReadyCounted_ = false;
    auto snapshot = std::make_shared<FullStateData>(std::move(*parsed.value));
    // A phone that was restarted knows the match only from the snapshot.
    LevelData = snapshot->LevelData;
    IsRematch = snapshot->IsRematch;
    LocalAccountData = snapshot->receiver.accountData;
    OtherAccountData = snapshot->sender.accountData;
    LocalAccountData.Truck.DeriveTier();
    OtherAccountData.Truck.DeriveTier();
    eng::Log::info(std::to_string(snapshot->RandomSeed) + " = random seed being received");
    AppState::FullStateData = std::move(snapshot);
    ConstantsEvent::dispatchFlow(FLOW::RECONNECT_TO_GAMEPLAY);
}

}  // namespace app

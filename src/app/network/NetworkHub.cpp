#include "app/network/NetworkHub.h"

#include "app/data/Database.h"
#include "engine/json/record.h"
#include "engine/log.h"

namespace app {

namespace {

const app::RemoteGameplayData& localRemoteGameplayData() {
    static const app::RemoteGameplayData defaults;
    if (const app::RemoteSettingsData* settings = Database::RemoteSettingsData())
        return settings->RemoteGameplayData();
    return defaults;
}

}  // namespace

const app::RemoteGameplayData& NetworkHub::RemoteGameplayData() const {
    return IsActive() ? hostData_ : localRemoteGameplayData();
}

const app::RemoteGameplayData& NetworkHub::CurrentRemoteGameplayData() {
    return instance_ ? instance_->RemoteGameplayData() : localRemoteGameplayData();
}

void NetworkHub::SendMatchState(std::int32_t opCode, const std::string& json) {
    if (!sendMatchState) {
        eng::Log::warning("NetworkHub: no socket for op code " + std::to_string(opCode));
        return;
    }
    sendMatchState(opCode, json);
}

void NetworkHub::SendMoveSwap(const MoveSwapData& data) {
    SendMatchState(kOpMoveSwap, eng::toJson(data));
}

}  // namespace app

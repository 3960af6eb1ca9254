#include "app/battle/LikeMeter.h"

#include "app/ConstantsEvent.h"
#include "app/Main.h"
#include "app/match/PlayerManager.h"
#include "engine/world.h"

namespace app {

LikeMeter::~LikeMeter() {
    unsubscribe();
    if (instance_ == this) instance_ = nullptr;
}

void LikeMeter::awake() {
    if (!instance_) instance_ = this;
    gameOverHandler_ = PlayerManager::OnGameOver.add([this] { onGameOver(); });
}

void LikeMeter::onDestroy() {
    unsubscribe();
    if (instance_ == this) instance_ = nullptr;
}

void LikeMeter::unsubscribe() {
    for (auto& [player, id] : scoreHandlers_)
        if (PlayerPtr alive = player.lock()) alive->Score().OnTotalUpdate.remove(id);
    scoreHandlers_.clear();
    if (gameOverHandler_) PlayerManager::OnGameOver.remove(gameOverHandler_);
    gameOverHandler_ = 0;
}

void LikeMeter::Initialize() {
    InitializedStandIn::Initialize();
    PlayerManager* manager = PlayerManager::Current();
    if (!manager) return;
    auto follow = [this](const PlayerPtr& player, bool local) {
        if (!player) return;
        scoreHandlers_.emplace_back(player, player->Score().OnTotalUpdate.add([this, local](float) {
            if (local)
                LocalPlayerUpdateFillBar();
            else
                RemotePlayerUpdateFillBar();
        }));
    };
    follow(manager->LocalPlayer(), true);
    follow(manager->OtherPlayer(), false);
}

void LikeMeter::onGameOver() {
    const PlayerManager* manager = PlayerManager::Current();
    if (!manager || manager->IsForcedEnd() || Main::isSinglePlayerFlow) return;
    const PlayerPtr& local = manager->LocalPlayer();
    if (local && local->DidWin()) winLeft_ = WinSequenceDuration > 0 ? WinSequenceDuration : 1e-6f;
}

void LikeMeter::update() {
    const float dt = world().time().deltaTime;
    if (fillLeft_ > 0 && (fillLeft_ -= dt) <= 0) {
        fillLeft_ = 0;
        OnLikeMeterFillFinish.raise();
    }
    if (winLeft_ > 0 && (winLeft_ -= dt) <= 0) {
        winLeft_ = 0;
        ConstantsEvent::dispatchFlow(FLOW::END_GAME_OPEN);
    }
}

}  // namespace app

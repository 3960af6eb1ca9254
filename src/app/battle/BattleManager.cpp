#include "app/battle/BattleManager.h"

#include "app/match/PlayerManager.h"
#include "engine/world.h"

namespace app {

BattleManager::~BattleManager() {
    unsubscribe();
    if (instance_ == this) instance_ = nullptr;
}

void BattleManager::awake() {
    if (!instance_) instance_ = this;
    transitionHandler_ = PlayerManager::PlayerTransition.add(
        [this](bool) { panLeft_ = TurnChangeTweenDuration > 0 ? TurnChangeTweenDuration : 1e-6f; });
}

void BattleManager::onDestroy() {
    unsubscribe();
    if (instance_ == this) instance_ = nullptr;
}

void BattleManager::unsubscribe() {
    if (transitionHandler_) PlayerManager::PlayerTransition.remove(transitionHandler_);
    transitionHandler_ = 0;
}

void BattleManager::FinishServing() {
    FlagServingCustomers = FlagWaitingToServe = FlagPlayerServing = false;
    if (PlayerManager* manager = PlayerManager::Current()) manager->OnCustomersServed();
}

void BattleManager::update() {
    if (panLeft_ <= 0) return;
    panLeft_ -= world().time().deltaTime;
    if (panLeft_ > 0) return;
    panLeft_ = 0;
    if (PlayerManager* manager = PlayerManager::Current())
        manager->OnTurnChangeAnimFinish(PlayerManager::TransitionType::BattleView);
}

}  // namespace app

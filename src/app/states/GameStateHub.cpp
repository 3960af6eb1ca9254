#include "app/states/GameStateHub.h"

#include "engine/log.h"

namespace app {

GameStateHub::~GameStateHub() {
    if (instance_ == this) instance_ = nullptr;
}

void GameStateHub::awake() {
    if (!instance_)
        instance_ = this;
    else if (instance_ != this)
        eng::Log::error(kOnlyOneRootMessage);
    GameState::awake();
}

void GameStateHub::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace app

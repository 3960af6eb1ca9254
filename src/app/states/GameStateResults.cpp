#include "app/states/GameStateResults.h"

#include "engine/log.h"

namespace app {

GameStateResults::~GameStateResults() {
    if (instance_ == this) instance_ = nullptr;
}

void GameStateResults::awake() {
    if (!instance_)
        instance_ = this;
    else if (instance_ != this)
        eng::Log::error(kOnlyOneRootMessage);
    GameState::awake();
}

void GameStateResults::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace app

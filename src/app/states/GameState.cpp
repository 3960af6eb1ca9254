/*
 * Saves the current scene kind as the previous one before overwriting it.
 */
#include "app/states/GameState.h"

#include "app/shell/Main.h"

namespace app {

void GameState::awake() {
    Main::PreviousGameStateEnum = Main::GameStateEnum;
    Main::GameStateEnum = GameStateEnum();
    Main::PlayerMode = PlayerMode();
}

}  // namespace app

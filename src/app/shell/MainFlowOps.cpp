// Main's operations that several flows share.
#include "app/shell/FlowSteps.h"
#include "app/shell/Main.h"
#include "app/match/LevelManager.h"

namespace app {

void Main::ChangeToHubScreens(app::GameStateEnum state) {
    flows::change(ScreenKey::MainHubScreen, state);
    flows::open(isSinglePlayerFlow ? ScreenKey::SinglePlayer : ScreenKey::InventoryDisplayScreen,
                state);
}

void Main::singlePlayerTransitionOut() {
    flows::close(ScreenKey::SinglePlayerTransition);
    OnStartGame.raise();
    logGameStartEvents(currentLevelId());
}

int Main::currentLevelId() {
    const LevelManager* levels = LevelManager::Instance();
    const Grid::LevelData* level = levels ? levels->CurrentLevelData() : nullptr;
    return level ? level->ID() : 0;
}

}  // namespace app

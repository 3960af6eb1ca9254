// Main's operations that several flows share.
#include "app/match/LevelManager.h"
#include "app/shell/FlowSteps.h"
#include "app/shell/Main.h"

namespace app {

// Both steps get the same state, and the hub screen is changed to before the second screen is
// opened.
void Main::ChangeToHubScreens(app::GameStateEnum state) {
    flows::change(ScreenKey::MainHubScreen, state);
    flows::open(isSinglePlayerFlow ? ScreenKey::SinglePlayer : ScreenKey::InventoryDisplayScreen,
                state);
}

void Main::singlePlayerTransitionOut() {
    // Closes the intro before the start listeners run; the level id is read after them.
    flows::close(ScreenKey::SinglePlayerTransition);
    OnStartGame.raise();
    logGameStartEvents(currentLevelId());
}

int Main::currentLevelId() {
    return LevelManager::CurrentLevelId();
}

}  // namespace app

// The steps the flows are made of. Screens are reached by registry key, each
// through the registry's template and interface root; scenes through the
// application root's scene loader.
//
// A missing registry or loader is logged as an error and the step does
// nothing (a scene step then answers null, and nothing chained to it runs);
// a missing template is the registry's and the screen list's to log.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/common/FLOW.h"
#include "app/common/GameStateEnum.h"
#include "app/common/Promise.h"
#include "app/common/ScreenAssets.h"
#include "app/common/ScreenSteps.h"

namespace app {
class Main;
}

namespace app::flows {

// Open it, then the currency bar.
void openWithBar(ScreenKey key, GameStateEnum state);
// Close it; the currency bar too when in the campaign or over its map.
void closeInCampaign(ScreenKey key);
// Open it; lift the cover when one is on screen.
void openAndEndTransition(ScreenKey key, GameStateEnum state);

void raise(FLOW flow);

// Null (logged) without a scene loader.
PromisePtr load(std::string_view scene);
PromisePtr unload(std::string_view scene);
// Runs `next` when the promise resolves; nothing for a null promise.
void then(const PromisePtr& promise, std::function<void()> next);
bool isLoaded(std::string_view scene);

// Asks the run's transition queue (on the application root's object) for a
// cover; without one (logged) the callbacks run at once.
void openTransition(Main& main, int type, std::function<void()> onIn, std::function<void()> onOut,
                    bool showPvpLoadingTip);

// The remote swipe sensitivity onto the board's swipe control, if any.
void applySwipeSensitivity(Main& main);
// Destroys the single-player tutorial screen's object, if one exists.
void dropTutorialScreen();
// Stops the gameplay root's routines, if a match is loaded.
void stopGameplayRoutines();

int playerKingdom();
int playerCity();
// The current kingdom's name key ("" when unknown).
std::string kingdomName();

}  // namespace app::flows

// Adds and removes content scenes while the persistent first scene stays,
// answering each request with a promise that resolves once the change is
// done; also picks the gameplay scene a match needs. Added to the
// application root's object at start-up and reached through Main::SceneLoader.
//
//   LoadSceneAsync    already loaded: resolves at the end of this frame and
//                     loads nothing. A load of the same name still under way:
//                     resolves with that load (no second copy). Otherwise an
//                     additive load, resolved when the scene's objects exist
//                     and have woken.
//   UnloadSceneAsync  resolves when the scene is gone; not loaded: at the end
//                     of this frame, as if it had been unloaded.
// A load the engine cannot carry out (no scene of that name) resolves its
// promise anyway, with failed() set and an error logged, so the flow waiting
// on it is not left hanging.
//
// Promise-resolving routines run on this component: they end with it.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "app/common/Promise.h"
#include "app/data/TUTORIAL_STEP.h"
#include "engine/async_op.h"
#include "engine/component.h"

namespace app {

class SceneLoader : public eng::Component {
public:
    using TutorialCheck = std::function<bool(TUTORIAL_STEP step)>;

    PromisePtr LoadSceneAsync(const std::string& name);
    PromisePtr UnloadSceneAsync(const std::string& name);
    bool IsLoaded(const std::string& name) const;

    // "gameplay-tutorial" for kingdoms 0, 2 and 4 until their tutorial step
    // (COIN_FLIP, KINGDOM_2_TUTORIAL, KINGDOM_4_TUTORIAL) is completed, else
    // "gameplay-pvp".
    static std::string GetGameplaySceneToLoad(int worldID, const TutorialCheck& hasCompleted);
    // Asks the player's record (no database: no step is completed) and the
    // screen registry of `world`.
    static std::string GetGameplaySceneToLoad(const eng::World& world, int worldID);
    static std::string GetSinglePlayerGameplaySceneToLoad(int cityID);

private:
    PromisePtr resolvedAtEndOfFrame();

    std::map<std::string, eng::AsyncOp> loading_;
};

}  // namespace app

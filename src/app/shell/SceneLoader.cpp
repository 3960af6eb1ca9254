/*
 * Turns scene loads and unloads into promises and picks the scene a match is played in. A load
 * request falls into one of three cases, tested in order: the scene is there, its load is under
 * way, or a new load starts and stays in loading_ until it completes. Requests with nothing to do
 * share one path that resolves a frame step later. The choice of gameplay scene is static and uses
 * no loader state.
 */
#include "app/shell/SceneLoader.h"

#include "engine/log.h"

#include "app/common/ScreenAssets.h"
#include "app/data/Tutorial.h"

#include <algorithm>

#include "app/data/Database.h"
#include "engine/scene.h"
#include "engine/world.h"

namespace app {

PromisePtr SceneLoader::resolvedAtEndOfFrame() {
    PromisePtr promise = Promise::create();
    // Resolving in a routine instead of at once lets the caller attach its handlers to the
    // returned promise first.
    startRoutine(promise->ResolveNextFrame());
    return promise;
}

PromisePtr SceneLoader::LoadSceneAsync(const std::string& name) {
    if (IsLoaded(name)) return resolvedAtEndOfFrame();
    const std::string what = "load of scene \"" + name + "\"";
    // An entry whose operation is done but not yet erased is passed over, and a new load starts.
    if (auto it = loading_.find(name); it != loading_.end() && !it->second->isDone())
        return AsyncPromise::create(it->second, what);

    eng::AsyncOp op = world().scenes().loadSceneAsync(name, /*additive=*/true);
    loading_[name] = op;
    // The map entry goes first, so that callbacks of this load may load the
    // same name again.
    op->completed.add([this, name, token = aliveToken()](eng::AsyncOperation&) {
        // The operation may outlive this component; the token keeps the callback away from a
        // destroyed map.
        if (*token) loading_.erase(name);
    });
    return AsyncPromise::create(op, what);
}

PromisePtr SceneLoader::UnloadSceneAsync(const std::string& name) {
    if (IsLoaded(name))
        if (eng::AsyncOp op = world().scenes().unloadSceneAsync(name))
            return AsyncPromise::create(op, "unload of scene \"" + name + "\"");
    // Also reached when the engine returns no operation for a loaded scene.
    return resolvedAtEndOfFrame();
}

bool SceneLoader::IsLoaded(const std::string& name) const {
    eng::SceneManager& scenes = world().scenes();
    for (int i = 0; i < scenes.sceneCount(); ++i)
        if (eng::Scene* scene = scenes.sceneAt(i); scene && scene->name == name) return true;
    return false;
}

std::string SceneLoader::GetGameplaySceneToLoad(int worldID, const TutorialCheck& hasCompleted) {
    const std::optional<TUTORIAL_STEP> step = Tutorial::KingdomTutorialStep(worldID);
    if (!step) return "gameplay-pvp";
    // An empty check counts as "not completed", so kingdom 2 then gets the tutorial scene.
    const bool done = hasCompleted && hasCompleted(*step);
    return done ? "gameplay-pvp" : "gameplay-tutorial";
}

std::string SceneLoader::GetGameplaySceneToLoad(const eng::World& world, int worldID) {
    Save::PlayerData* player = Database::PlayerData();
    (void)world;
    return GetGameplaySceneToLoad(worldID, [player](TUTORIAL_STEP step) {
        if (!player) return false;
        const auto& done = player->TutorialsCompleted();
        return std::find(done.begin(), done.end(), step) != done.end();
    });
}

std::string SceneLoader::GetSinglePlayerGameplaySceneToLoad(int /*cityID*/) {
    return "gameplay-1p";
}

}  // namespace app

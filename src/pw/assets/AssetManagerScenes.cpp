// Scenes by build index: the settings' scene list maps an index to the name
// the engine registered the scene under.
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "pw/assets/AssetManager.h"
#include "pw/assets/AssetManagerState.h"
#include "pw/util/ListExtension.h"

namespace pw {

using detail::assetState;
using detail::ensureSetUp;

namespace {

// With three scenes listed, 0 to 2 are valid, while -1 and 3 log a warning and give null. The
// pointer leads into the settings' list, so it lasts only until attach() or detach() replaces the
// settings.
const std::string* sceneName(int index) {
    const auto& list = assetState().settings.buildScenes;
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        eng::Log::warning("[PWAssetManager] No scene #" + std::to_string(index) +
                          " in the build list");
        return nullptr;
    }
    return &list[static_cast<size_t>(index)];
}

// Unlike sceneName it is silent on a bad index, so isSceneLoaded can ask without logging and
// setSceneActive can word its own warning. It uses the world unchecked, so callers run ensureSetUp
// first.
eng::Scene* loadedScene(int index) {
    const auto& list = assetState().settings.buildScenes;
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return assetState().world->scenes().sceneByName(list[static_cast<size_t>(index)]);
}

// Puts the loader where update() will advance it, and drop it once its doDelete is set. The
// operation may be null, as it is for an unknown scene index.
std::shared_ptr<AsyncLoader> track(eng::AsyncOp op, std::function<void()> complete) {
    auto loader = std::make_shared<AsyncLoader>(std::move(op), std::move(complete));
    ListExtension::Push(assetState().loaderScene, loader);
    return loader;
}

}  // namespace

void AssetManager::loadScene(std::function<void()> complete, int index, LoadSceneMode mode) {
    if (!ensureSetUp()) return;
    const std::string* name = sceneName(index);
    // An unknown index ends here, after sceneName's warning, without running the callback.
    if (!name) return;
    if (mode == LoadSceneMode::Additive) {
        // The engine builds additive scenes in its async step only; the
        // callback then runs from the sweep after the scene is there.
        track(assetState().world->scenes().loadSceneAsync(*name, true), std::move(complete));
        return;
    }
    // In single mode the callback runs before this function returns, with no loader involved.
    assetState().world->scenes().loadScene(*name);
    if (complete) complete();
}

// Once set-up has succeeded the caller gets a loader even for an unknown index; that one is
// tracked with a null operation.
std::shared_ptr<AsyncLoader> AssetManager::loadSceneAsync(std::function<void()> complete, int index,
                                                          LoadSceneMode mode) {
    if (!ensureSetUp()) return nullptr;
    const std::string* name = sceneName(index);
    eng::AsyncOp op =
        name ? assetState().world->scenes().loadSceneAsync(*name, mode == LoadSceneMode::Additive)
             : nullptr;
    return track(std::move(op), std::move(complete));
}

std::shared_ptr<AsyncLoader> AssetManager::unloadSceneAsync(std::function<void()> complete,
                                                            int index) {
    if (!ensureSetUp()) return nullptr;
    const std::string* name = sceneName(index);
    eng::AsyncOp op = name ? assetState().world->scenes().unloadSceneAsync(*name) : nullptr;
    // A null operation has two causes. A bad index was already reported by sceneName, so only a
    // known scene that could not be unloaded is logged here.
    if (name && !op)
        eng::Log::warning("[PWAssetManager] Cannot unload scene #" + std::to_string(index) +
                          " because it's not loaded.");
    return track(std::move(op), std::move(complete));
}

bool AssetManager::isSceneLoaded(int index) {
    // The order matters: loadedScene needs the world that ensureSetUp has checked for.
    return ensureSetUp() && loadedScene(index) != nullptr;
}

void AssetManager::setSceneActive(int index) {
    if (!ensureSetUp()) return;
    // Only a scene that is already loaded can be made active; this call does not load one.
    if (eng::Scene* scene = loadedScene(index)) {
        assetState().world->setActiveScene(scene);
        return;
    }
    eng::Log::warning("[PWAssetManager] Cannot set scene #" + std::to_string(index) +
                      " active because it's not loaded.");
}

}  // namespace pw

// Scenes: a registry of builders by name, additive asynchronous load and
// unload, and the list of loaded scenes.
//
// A load queued in frame N builds the scene in frame N+1's async step: every
// object of the scene is created and its awake has run before the
// operation completes. Unloading destroys the scene's objects (persistent
// ones live in their own scene and are never touched). Loading a name that
// has no builder completes the operation with an error instead of hanging.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async_op.h"

namespace eng {

class World;
struct Scene;

class SceneManager {
public:
    using Builder = std::function<void(World&, Scene&)>;

    explicit SceneManager(World& world);
    ~SceneManager();

    void registerScene(std::string name, Builder builder);
    bool hasScene(std::string_view name) const;

    AsyncOp loadSceneAsync(const std::string& name, bool additive = true);
    // Null when the scene is not loaded.
    AsyncOp unloadSceneAsync(const std::string& name);
    // Single mode, synchronously: unloads every loaded scene, then builds this one.
    bool loadScene(const std::string& name);

    int sceneCount() const;
    Scene* sceneAt(int index) const;
    Scene* sceneByName(std::string_view name) const;  // exact, loaded scenes only
    std::vector<Scene*> loadedScenes() const;
    Scene* ensureActiveScene();
    Scene* defaultScene() const { return scenes_.empty() ? nullptr : scenes_.front().get(); }

private:
    Scene* build(const std::string& name);
    void unloadNow(Scene* scene);

    World& world_;
    std::vector<std::pair<std::string, Builder>> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;  // loaded, in load order
    int nextHandle_ = 1;
};

}  // namespace eng

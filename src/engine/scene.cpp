/*
 * Keeps scene builders by name and turns them into live scenes. Synchronous loads run at once,
 * while asynchronous loads and unloads are queued on the world as operations and touch the scene
 * list only when they run. Both paths meet in the same build and unload steps, which keep the
 * list, the world's active scene and its building scene in agreement.
 */
#include "engine/scene.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/world.h"

namespace eng {

SceneManager::SceneManager(World& world) : world_(world) {
    // Objects made before any scene is loaded live in an unnamed first scene.
    auto first = std::make_unique<Scene>();
    first->name = "";
    first->handle = nextHandle_++;
    first->loaded = true;
    scenes_.push_back(std::move(first));
}

SceneManager::~SceneManager() = default;

void SceneManager::registerScene(std::string name, Builder builder) {
    for (auto& [n, b] : builders_)
        if (n == name) {
            // Replacing in place keeps names unique, so a lookup can match at most one builder.
            b = std::move(builder);
            return;
        }
    builders_.emplace_back(std::move(name), std::move(builder));
}

bool SceneManager::hasScene(std::string_view name) const {
    return std::any_of(builders_.begin(), builders_.end(),
                       [&](auto& p) { return p.first == name; });
}

Scene* SceneManager::build(const std::string& name) {
    const Builder* builder = nullptr;
    for (auto& [n, b] : builders_)
        if (n == name) builder = &b;
    if (!builder) return nullptr;
    auto scene = std::make_unique<Scene>();
    scene->name = name;
    scene->handle = nextHandle_++;
    scene->loaded = true;
    Scene* raw = scene.get();
    // The scene is listed before its builder runs, so the builder can already find it by name. The
    // raw pointer survives growth of the vector because the vector holds owning pointers, not
    // scenes.
    scenes_.push_back(std::move(scene));
    // Restored afterwards, so a build nested inside another builder hands back the outer scene
    // instead of null.
    Scene* previous = world_.buildingScene;
    world_.buildingScene = raw;
    (*builder)(world_, *raw);
    world_.buildingScene = previous;
    return raw;
}

AsyncOp SceneManager::loadSceneAsync(const std::string& name, bool additive) {
    auto op = std::make_shared<AsyncOperation>();
    // The name is looked up when the operation runs, so a builder registered after this call still
    // counts.
    world_.queueOperation(op, [this, name, additive](AsyncOperation& o) {
        if (!hasScene(name)) {
            std::string msg = "Scene '" + name + "' couldn't be loaded: no scene of that name";
            Log::error(msg);
            o.complete(msg);
            return true;
        }
        if (!additive) {
            for (Scene* s : loadedScenes())
                unloadNow(s);
        }
        Scene* s = build(name);
        if (!additive || world_.activeScene() == nullptr) world_.setActiveScene(s);
        return true;
    });
    return op;
}

AsyncOp SceneManager::unloadSceneAsync(const std::string& name) {
    Scene* s = sceneByName(name);
    if (!s) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    // The handle is captured rather than the pointer, since the scene may be gone by the time the
    // operation runs. Then nothing matches and the operation just finishes.
    int handle = s->handle;
    world_.queueOperation(op, [this, handle](AsyncOperation&) {
        for (auto& sc : scenes_)
            if (sc->handle == handle) {
                unloadNow(sc.get());
                // Unloading erases from the list being iterated, so the loop must stop here.
                break;
            }
        return true;
    });
    return op;
}

bool SceneManager::loadScene(const std::string& name) {
    // Checked before anything is unloaded, so an unknown name leaves the current scenes as they
    // are.
    if (!hasScene(name)) {
        Log::error("Scene '" + name + "' couldn't be loaded: no scene of that name");
        return false;
    }
    for (Scene* s : loadedScenes())
        unloadNow(s);
    world_.setActiveScene(build(name));
    return true;
}

void SceneManager::unloadNow(Scene* scene) {
    std::vector<GameObject*> roots = scene->roots;
    for (GameObject* r : roots)
        world_.destroyImmediate(r);
    scene->loaded = false;
    if (world_.activeScene() == scene) world_.setActiveScene(nullptr);
    if (world_.buildingScene == scene) world_.buildingScene = nullptr;
    auto it =
        std::find_if(scenes_.begin(), scenes_.end(), [scene](auto& p) { return p.get() == scene; });
    // Holds the scene until the function returns, so it outlives both its removal from the list
    // and the choice of a new active scene.
    std::unique_ptr<Scene> keep;
    if (it != scenes_.end()) {
        keep = std::move(*it);
        scenes_.erase(it);
    }
    // With A active and B also loaded, unloading A makes B active; unloading B as well leaves no
    // active scene.
    if (!world_.activeScene() && !scenes_.empty()) world_.setActiveScene(scenes_.front().get());
}

Scene* SceneManager::ensureActiveScene() {
    // A world always has somewhere to put new objects.
    if (world_.activeScene()) return world_.activeScene();
    if (scenes_.empty()) {
        auto s = std::make_unique<Scene>();
        s->handle = nextHandle_++;
        s->loaded = true;
        scenes_.push_back(std::move(s));
    }
    world_.setActiveScene(scenes_.front().get());
    return world_.activeScene();
}

int SceneManager::sceneCount() const {
    return static_cast<int>(scenes_.size());
}

Scene* SceneManager::sceneAt(int index) const {
    if (index < 0 || index >= sceneCount()) return nullptr;
    return scenes_[static_cast<size_t>(index)].get();
}

Scene* SceneManager::sceneByName(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->name == name) return s.get();
    return nullptr;
}

// Returns a separate list of pointers, so callers can unload scenes while walking it.
std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        out.push_back(s.get());
    return out;
}

}  // namespace eng

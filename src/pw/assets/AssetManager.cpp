// Set-up, the per-frame sweep, and templates with their pooled instances.
#include "pw/assets/AssetManager.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "pw/assets/AssetCacheTag.h"
#include "pw/assets/AssetManagerState.h"
#include "pw/util/ListExtension.h"

namespace pw {
namespace detail {

// The single instance behind all the static operations, built on the first call. detach() assigns
// over it instead of replacing it, so references to it stay valid.
AssetManagerState& assetState() {
    static AssetManagerState s;
    return s;
}

bool ensureSetUp() {
    AssetManagerState& s = assetState();
    // The flag alone is not enough: when the storage reference no longer holds an object, a new
    // storage object is created here.
    if (s.setUp && s.storage) return true;
    if (!s.world || !s.store) {
        eng::Log::error("[AssetManager] Not attached to a world and an asset store");
        return false;
    }
    eng::GameObject* storage = s.world->createObject("AssetManagerCache");
    // Pooled instances are children of this object, so keeping it across scene loads keeps the
    // pools too.
    s.world->dontDestroyOnLoad(storage);
    s.storage = storage;
    s.setUp = true;
    return true;
}

std::string bundleFolder(const std::string& id) {
    return assetState().settings.bundlesFolder + "/" + id;
}

}  // namespace detail

using detail::assetState;
using detail::ensureSetUp;

namespace {

std::string packageTemplatePath(std::string_view name) {
    return "assets/bundledassets/" + std::string(name) + ".prefab.json";
}

// First package in registration order that has it, else the built-in resources.
std::optional<AssetCacheSource> _loadAssetSource(std::string_view name) {
    auto& s = assetState();
    const std::string inPackage = packageTemplatePath(name);
    for (auto& [id, pkg] : s.bundles) {
        if (!pkg || !pkg->contains(inPackage)) continue;
        // A package that lists the path but yields no template does not end the search; the next
        // package is tried. The id is stored with the template so that unloadAssetBundle can find
        // it later.
        if (auto t = pkg->loadTemplate(inPackage)) return AssetCacheSource{id, t};
    }
    if (s.store->resources().contains(std::string(name) + ".prefab.json"))
        if (auto t = s.store->loadResourceTemplate(name)) return AssetCacheSource{"", t};
    eng::Log::warning("UNABLE TO LOAD ASSET ");
    return std::nullopt;
}

// Empties the pool from the end; references whose object is already gone give null and are
// skipped.
void destroyPool(ManagedArray<eng::Ref<eng::GameObject>>& pool) {
    while (pool.Length() > 0)
        if (eng::GameObject* obj = pool.Pop().get()) assetState().world->destroy(obj);
}

}  // namespace

void AssetManager::attach(eng::World& world, eng::AssetStore& store,
                          AssetManagerSettings settings) {
    auto& s = assetState();
    // Cached templates and pools belong to one world and store, so a change of either drops them.
    // Attaching the same pair again keeps them and replaces only the settings.
    if ((s.world && s.world != &world) || (s.store && s.store != &store)) detach();
    s.world = &world;
    s.store = &store;
    s.settings = std::move(settings);
}

bool AssetManager::isAttached() {
    return assetState().world && assetState().store;
}

bool AssetManager::isSetUp() {
    return assetState().setUp;
}

eng::GameObject* AssetManager::storage() {
    return assetState().storage.get();
}

void AssetManager::update(float) {
    auto& s = assetState();
    if (!s.setUp) return;
    // Runs from the end so that removing entry i does not shift the entries still to visit. A
    // batch that a callback appends lands behind i and waits for the next sweep. The copied
    // pointer keeps the batch alive while its callbacks run.
    for (size_t i = s.loaderAsync.size(); i-- > 0;) {
        auto batch = s.loaderAsync[i];
        batch->update();
        if (batch->isComplete()) ListExtension::Splice(s.loaderAsync, i);
    }
    for (size_t i = s.loaderScene.size(); i-- > 0;) {
        auto loader = s.loaderScene[i];
        loader->update();
        if (loader->doDelete) ListExtension::Splice(s.loaderScene, i);
    }
    for (size_t i = s.bundleRequests.size(); i-- > 0;) {
        auto request = s.bundleRequests[i];
        request->update();
        if (!request->isDone()) continue;
        // The package is registered and the request removed before the callbacks run, so a
        // callback can already get assets from the package, and asking for the same id again finds
        // it loaded, not pending. A request that ends without a package still runs its callbacks.
        if (auto pkg = request->bundle()) s.bundles.emplace_back(request->id(), pkg);
        ListExtension::Splice(s.bundleRequests, i);
        request->runComplete();
    }
}

// Finds the template first, in the cache or through _loadAssetSource, then takes a pooled instance
// or builds a new one. A failed lookup is not cached, so the next call searches again.
eng::GameObject* AssetManager::getAsset(std::string_view name, bool clear) {
    if (!ensureSetUp()) return nullptr;
    auto& s = assetState();
    auto it = s.cacheSource.find(name);
    if (it == s.cacheSource.end()) {
        std::optional<AssetCacheSource> found = _loadAssetSource(name);
        if (!found) return nullptr;
        it = s.cacheSource.emplace(std::string(name), std::move(*found)).first;
    }
    AssetCacheSource& source = it->second;
    // An asynchronous load can cache an entry whose template is null; the name then gives null for
    // as long as that entry stays.
    if (!source.asset) return nullptr;

    eng::GameObject* instance = nullptr;
    if (auto pool = s.cacheAsset.find(name); pool != s.cacheAsset.end()) {
        // The pool works as a stack: with a, b, c returned in that order and c destroyed since, c
        // is popped and skipped, and b is handed out.
        while (!instance && pool->second.Length() > 0)
            instance = pool->second.Pop().get();  // skips instances destroyed meanwhile
    }
    if (instance) {
        // The last user may have moved the instance, so it gets the recorded pose back. No pose is
        // recorded yet when unloadAsset dropped the source while the instance was in use; it then
        // keeps the pose it came back with. Its parent is not changed here: it is still under the
        // storage object.
        if (source.posed) {
            instance->transform().setLocalPosition(source.localPosition);
            instance->transform().setLocalRotation(source.localRotation);
            instance->transform().setLocalScale(source.localScale);
        }
    } else {
        instance = eng::instantiate(*s.world, *source.asset);
        if (!instance) return nullptr;
        // returnAsset uses this id as the pool key, so it must be the same name that getAsset
        // looks up.
        instance->addComponent<AssetCacheTag>()->id = std::string(name);
        // Taken before the clear step below, so the recorded pose is the template's own and not
        // the zeroed one.
        if (!source.posed) {
            source.posed = true;
            source.localPosition = instance->transform().localPosition();
            source.localRotation = instance->transform().localRotation();
            source.localScale = instance->transform().localScale();
        }
    }
    // Resets position and rotation only; the scale stays as the template or the recorded pose gave
    // it.
    if (clear) {
        instance->transform().setLocalPosition({0, 0, 0});
        instance->transform().setLocalRotation(0);
    }
    instance->setActive(true);
    return instance;
}

void AssetManager::returnAsset(eng::GameObject* instance, bool) {
    if (!instance || !ensureSetUp()) return;
    auto& s = assetState();
    auto* tag = instance->getComponent<AssetCacheTag>();
    if (!tag) {
        s.world->destroy(instance);
        return;
    }
    auto& pool = s.cacheAsset[tag->id];
    // A second entry for the same object would let getAsset hand it to two callers at once, so a
    // repeated return is logged and ignored.
    for (size_t i = 0; i < pool.Length(); ++i) {
        if (pool[i] != instance) continue;
        eng::Log::warning("[AssetManager](returnAsset) \"" + tag->id + "\" was returned twice");
        return;
    }
    pool.Push(eng::Ref<eng::GameObject>(instance));
    instance->setParent(s.storage.get(), false);
    instance->setActive(false);
}

// Instances in use are left alone; they keep their tag, and returning one later starts a new pool
// under the same name.
void AssetManager::unloadAsset(std::string_view name) {
    auto& s = assetState();
    if (auto it = s.cacheSource.find(name); it != s.cacheSource.end()) s.cacheSource.erase(it);
    if (auto pool = s.cacheAsset.find(name); pool != s.cacheAsset.end()) {
        destroyPool(pool->second);
        s.cacheAsset.erase(pool);
    }
}

// The templates stay cached, so the next getAsset builds a new instance without searching the
// packages again.
void AssetManager::destroyAssetCache() {
    auto& s = assetState();
    for (auto& [name, pool] : s.cacheAsset)
        destroyPool(pool);
    s.cacheAsset.clear();
}

// The pointer refers to the map's own entry: it survives other insertions, but not unloadAsset for
// that name or detach().
const AssetCacheSource* AssetManager::cachedSource(std::string_view name) {
    auto& s = assetState();
    auto it = s.cacheSource.find(name);
    return it == s.cacheSource.end() ? nullptr : &it->second;
}

std::size_t AssetManager::pooledCount(std::string_view name) {
    auto& s = assetState();
    auto it = s.cacheAsset.find(name);
    return it == s.cacheAsset.end() ? 0 : it->second.Length();
}

// Running batches, scene loaders and package requests are dropped without their callbacks being
// run here. The settings return to their defaults and setUp to false, so the next attach() and
// first use begin afresh.
void AssetManager::detach() {
    assetState() = detail::AssetManagerState();
}

}  // namespace pw

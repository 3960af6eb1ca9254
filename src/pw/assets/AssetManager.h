// The framework's service for engine content: asset packages from the
// streaming-assets folder, one template per asset name with a pool of
// returned instances, sprite sheets, text resources, batches of
// asynchronous resource loads, and scenes by build index.
//
// Static, for the whole run. The app attaches it to its world and asset
// store once, and calls update() from its unscaled per-frame event; the
// manager does not know the app. The first use of any operation sets it up:
// the storage object "AssetManagerCache" is created (kept across scene
// loads) to hold pooled instances, and from then on every update() sweeps
// the running batches, scene loaders and package requests.
//
// Packages live at "<streaming assets>/bundles/<id>"; templates inside a
// package are looked up under "assets/bundledassets/". Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/sprite.h"
#include "engine/math.h"
#include "pw/assets/AsyncLoadResult.h"
#include "pw/assets/AsyncLoader.h"
#include "pw/assets/BundleRequest.h"
#include "pw/assets/SpriteIndex.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace pw {

struct AssetManagerSettings {
    // Below the streaming-assets folder.
    std::string bundlesFolder = "bundles";
    // Scene names by build index, as the engine registers them.
    std::vector<std::string> buildScenes;
};

struct AssetCacheSource {
    AssetCacheSource(std::string bundleId, std::shared_ptr<const eng::Template> asset)
        : bundleId(std::move(bundleId)), asset(std::move(asset)) {}

    std::string bundleId;  // empty for a template from the built-in resources
    std::shared_ptr<const eng::Template> asset;
    // Local pose of the first fresh instance; pooled instances get it back.
    bool posed = false;
    eng::Vec3 localPosition;
    float localRotation = 0;
    eng::Vec3 localScale{1, 1, 1};
};

enum class LoadSceneMode { Single, Additive };

class AssetManager {
public:
    // Loaded packages by id, in the order they were registered.
    using Bundles = std::vector<std::pair<std::string, std::shared_ptr<eng::AssetPackage>>>;

    static void attach(eng::World& world, eng::AssetStore& store,
                       AssetManagerSettings settings = {});
    static bool isAttached();
    // Forgets the world, the store and everything loaded through them without
    // touching the world (it may be gone); attach() to another world does it first.
    static void detach();
    // The per-frame sweep (unscaled seconds); nothing before the first use.
    static void update(float deltaSeconds);
    static bool isSetUp();
    static eng::GameObject* storage();

    // --- packages ---
    // Null, with a log line and the callback run at once, when there is no
    // such folder; otherwise the running request (callback once registered).
    static std::shared_ptr<BundleRequest> loadAssetBundle(std::function<void()> complete,
                                                          std::string_view path);
    // Null, silently, when there is no such folder.
    static std::shared_ptr<eng::AssetPackage> loadBundleImmediate(std::string_view path);
    // With unloadAllObjects the templates that came from it are forgotten too.
    static void unloadAssetBundle(std::string_view path, bool unloadAllObjects);
    static const Bundles& bundles();
    static void setBundles(Bundles bundles);

    // --- instances ---
    // An active instance: the most recently returned one of that name, else a
    // new one at the scene root. Null when the name has no template.
    static eng::GameObject* getAsset(std::string_view name, bool clear = false);
    // Back into its pool, inactive, under the storage object; an object the
    // manager did not make is destroyed. The log flag is kept for callers.
    static void returnAsset(eng::GameObject* instance, bool log = false);
    static void unloadAsset(std::string_view name);
    static void destroyAssetCache();
    static const AssetCacheSource* cachedSource(std::string_view name);
    static std::size_t pooledCount(std::string_view name);

    // --- sprites ---
    // None for no record or an empty path, or an index outside the sheet.
    static std::optional<eng::Sprite> getSprite(const SpriteIndex* index);

    // --- asynchronous batches (built-in resources) ---
    static std::shared_ptr<AsyncLoadResult> startAsync(std::function<void()> complete);
    static void loadPrefabAsync(AsyncLoadResult& batch, std::string_view name);
    static void loadSpriteAsync(AsyncLoadResult& batch, const SpriteIndex& index);

    // --- text resources ---
    static std::string loadResourceText(std::string_view id);
    // Texts of every text resource below the folder, by name; empty when none.
    static std::vector<std::string> loadResourceTextFolder(std::string_view path);

    // --- scenes by build index ---
    static void loadScene(std::function<void()> complete, int index,
                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncLoader> loadSceneAsync(std::function<void()> complete, int index,
                                                       LoadSceneMode mode);
    static std::shared_ptr<AsyncLoader> unloadSceneAsync(std::function<void()> complete, int index);
    static bool isSceneLoaded(int index);
    static void setSceneActive(int index);

    // detach(), for tests.
    static void resetForTests() { detach(); }
};

}  // namespace pw

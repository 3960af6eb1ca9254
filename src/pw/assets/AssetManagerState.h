// The asset manager's state, shared by its source files only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "pw/assets/AssetManager.h"
#include "pw/util/ManagedArray.h"

namespace pw::detail {

struct AssetManagerState {
    eng::World* world = nullptr;
    eng::AssetStore* store = nullptr;
    AssetManagerSettings settings;
    bool setUp = false;

    AssetManager::Bundles bundles;
    std::map<std::string, AssetCacheSource, std::less<>> cacheSource;
    std::map<std::string, ManagedArray<eng::Ref<eng::GameObject>>, std::less<>> cacheAsset;
    std::map<std::string, std::vector<eng::Sprite>, std::less<>> cacheSprite;
    std::vector<std::shared_ptr<AsyncLoadResult>> loaderAsync;
    std::vector<std::shared_ptr<AsyncLoader>> loaderScene;
    std::vector<std::shared_ptr<BundleRequest>> bundleRequests;
    eng::Ref<eng::GameObject> storage;
};

AssetManagerState& assetState();
// Runs the first-use set-up; false (with an error) when not attached.
bool ensureSetUp();
std::string bundleFolder(const std::string& id);  // relative to the streaming-assets folder

}  // namespace pw::detail

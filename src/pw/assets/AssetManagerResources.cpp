// Sprite sheets, text resources and batches of asynchronous resource loads.
#include "engine/log.h"
#include "engine/world.h"
#include "pw/assets/AssetManager.h"
#include "pw/assets/AssetManagerState.h"
#include "pw/util/ListExtension.h"

namespace pw {

using detail::assetState;
using detail::ensureSetUp;

namespace {

// The engine has one kind of sheet: an image and the sprites declared on it
// (the whole image when none are). Packages first, in registration order,
// then the built-in resources; an empty sheet counts as not found.
std::vector<eng::Sprite> _loadSprite(const std::string& path) {
    auto& s = assetState();
    const std::string inPackage = "assets/bundledassets/" + path + ".png";
    for (auto& [id, pkg] : s.bundles) {
        if (!pkg || !pkg->contains(inPackage)) continue;
        if (auto sheet = pkg->loadSpriteSheet(inPackage); !sheet.empty()) return sheet;
    }
    if (s.store->resources().contains(path + ".png"))
        return s.store->resources().loadSpriteSheet(path);
    return {};
}

std::shared_ptr<ResourceRequest> startResourceLoad(const std::string& path) {
    auto& s = assetState();
    auto request = std::make_shared<ResourceRequest>(path);
    eng::AssetStore* store = s.store;
    s.world->queueOperation(request, [store, path](eng::AsyncOperation& op) {
        auto& r = static_cast<ResourceRequest&>(op);
        if (store->resources().contains(path + ".prefab.json"))
            r.asset = store->loadResourceTemplate(path);
        return true;
    });
    return request;
}

}  // namespace

std::optional<eng::Sprite> AssetManager::getSprite(const SpriteIndex* index) {
    if (!index || index->path.empty() || !ensureSetUp()) return std::nullopt;
    auto& cache = assetState().cacheSprite;
    auto it = cache.find(index->path);
    if (it == cache.end()) {
        std::vector<eng::Sprite> sheet = _loadSprite(index->path);
        if (sheet.empty()) return std::nullopt;  // looked up again next time
        it = cache.emplace(index->path, std::move(sheet)).first;
    }
    if (index->index < 0 || static_cast<size_t>(index->index) >= it->second.size())
        return std::nullopt;
    return it->second[static_cast<size_t>(index->index)];
}

std::shared_ptr<AsyncLoadResult> AssetManager::startAsync(std::function<void()> complete) {
    auto batch = std::make_shared<AsyncLoadResult>(std::move(complete), startResourceLoad);
    if (ensureSetUp()) ListExtension::Push(assetState().loaderAsync, batch);
    return batch;
}

void AssetManager::loadPrefabAsync(AsyncLoadResult& batch, std::string_view name) {
    if (!ensureSetUp() || assetState().cacheSource.count(name)) return;
    batch.addRequest(std::string(name), [key = std::string(name)](ResourceRequest& r) {
        // emplace: a name queued twice keeps its first template
        assetState().cacheSource.emplace(key, AssetCacheSource{"", r.asset});
    });
}

void AssetManager::loadSpriteAsync(AsyncLoadResult& batch, const SpriteIndex& index) {
    if (!ensureSetUp() || index.path.empty() || assetState().cacheSprite.count(index.path)) return;
    batch.addRequest(index.path, [path = index.path](ResourceRequest&) {
        auto& s = assetState();
        if (!s.store->resources().contains(path + ".png")) return;
        std::vector<eng::Sprite> sheet = s.store->resources().loadSpriteSheet(path);
        if (!sheet.empty()) s.cacheSprite.emplace(path, std::move(sheet));
    });
}

std::string AssetManager::loadResourceText(std::string_view id) {
    if (!ensureSetUp()) return {};
    auto& resources = assetState().store->resources();
    std::optional<std::string> text;
    if (resources.contains(id)) text = resources.loadText(id);
    if (text) return *text;
    eng::Log::warning("[PWAssetManager](getText) No text file named '" + std::string(id) +
                      "' in resources folder!");
    return {};
}

std::vector<std::string> AssetManager::loadResourceTextFolder(std::string_view path) {
    std::vector<std::string> texts;
    if (!ensureSetUp()) return texts;
    // Not cached by the store: each text is let go as soon as it is copied out.
    for (eng::TextAsset& asset : assetState().store->loadAllResourceTexts(path))
        texts.push_back(std::move(asset.text));
    return texts;
}

}  // namespace pw

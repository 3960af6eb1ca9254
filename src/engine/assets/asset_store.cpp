/*
 * Opens package folders under the streaming root, keeps one shared package per normalised path,
 * and holds the built-in resources as a separate package made on first use. Public calls turn the
 * path into a key with safeRelativePath, and both the direct and the queued open end in open,
 * which reuses a loaded package or scans the folder. Dropping a package from the map frees only
 * the store's own reference; other holders keep theirs.
 */
#include "engine/assets/asset_store.h"

#include <system_error>

#include "engine/log.h"
#include "engine/world.h"

namespace eng {

AssetStore::AssetStore(std::filesystem::path streamingRoot, std::filesystem::path resourcesRoot)
    : streamingRoot_(std::move(streamingRoot)), resourcesRoot_(std::move(resourcesRoot)) {}

// Queued opens hold a raw pointer to the store and look at this flag before using it.
AssetStore::~AssetStore() {
    *alive_ = false;
}

// `key` must be normalised already, or one folder could be opened twice under two spellings.
std::shared_ptr<AssetPackage> AssetStore::open(const std::string& key) {
    if (auto it = loaded_.find(key); it != loaded_.end()) {
        // A holder may unload its package itself; a dead one is read anew.
        if (it->second->isLoaded()) return it->second;
        loaded_.erase(it);
    }
    std::filesystem::path dir = streamingRoot_ / key;
    std::error_code ec;
    // An empty key would open the whole streaming root as a package. The error_code overload makes
    // a failed check return false rather than throw.
    if (key.empty() || !std::filesystem::is_directory(dir, ec)) {
        Log::warning("Asset package not found at \"" + dir.string() + "\"");
        return nullptr;
    }
    auto pkg = std::make_shared<AssetPackage>(key, dir);
    loaded_.emplace(key, pkg);
    return pkg;
}

std::shared_ptr<AssetPackage> AssetStore::openPackage(std::string_view relativePath) {
    std::optional<std::string> key = safeRelativePath(relativePath, "asset package");
    return key ? open(*key) : nullptr;
}

std::shared_ptr<PackageRequest> AssetStore::openPackageAsync(World& world,
                                                             std::string_view relativePath) {
    auto request = std::make_shared<PackageRequest>(std::string(relativePath));
    // Checked at the call, so a refusal is logged at once; the request is queued all the same and
    // ends with an error.
    std::optional<std::string> key = safeRelativePath(relativePath, "asset package");
    std::weak_ptr<bool> alive = alive_;
    world.queueOperation(request, [this, alive, key](AsyncOperation& op) {
        auto& req = static_cast<PackageRequest&>(op);
        auto token = alive.lock();
        if (!token || !*token) {
            op.complete("the asset store was closed before \"" + req.path() + "\" opened");
            return true;
        }
        // Set before the callback returns, so the package is in place when completion is
        // announced.
        if (key) req.package_ = open(*key);
        if (!req.package_) op.complete("asset package \"" + req.path() + "\" could not be opened");
        return true;
    });
    return request;
}

void AssetStore::unloadPackage(const std::shared_ptr<AssetPackage>& pkg, bool unloadAllObjects) {
    if (!pkg) return;
    // While packages are kept, even unloadAllObjects has no effect. One that its holder has
    // already unloaded goes on to be removed.
    if (keepUnloaded_ && pkg->isLoaded()) return;
    auto it = loaded_.find(pkg->id());
    // Compares the package as well as the id: after a holder unloaded its copy and the path was
    // opened again, the map holds a newer package that must stay.
    if (it != loaded_.end() && it->second == pkg) loaded_.erase(it);
    pkg->unload(unloadAllObjects);
}

bool AssetStore::hasPackage(std::string_view relativePath) const {
    std::optional<std::string> key = safeRelativePath(relativePath, "asset package");
    std::error_code ec;
    return key && !key->empty() && std::filesystem::is_directory(streamingRoot_ / *key, ec);
}

std::shared_ptr<AssetPackage> AssetStore::loadedPackage(std::string_view relativePath) const {
    std::optional<std::string> key = safeRelativePath(relativePath, "asset package");
    if (!key) return nullptr;
    auto it = loaded_.find(*key);
    // Hides a package that its holder unloaded; the stale entry stays until open or unloadPackage
    // removes it.
    return it == loaded_.end() || !it->second->isLoaded() ? nullptr : it->second;
}

std::vector<std::shared_ptr<AssetPackage>> AssetStore::loadedPackages() const {
    std::vector<std::shared_ptr<AssetPackage>> out;
    for (auto& [key, pkg] : loaded_)
        if (pkg->isLoaded()) out.push_back(pkg);
    return out;
}

// A missing folder is logged once, since the empty package made for it is kept and returned from
// then on. The reference is good only while the store lives.
AssetPackage& AssetStore::resources() {
    if (!resources_) {
        std::error_code ec;
        if (!std::filesystem::is_directory(resourcesRoot_, ec))
            Log::warning("Built-in resources folder not found at \"" + resourcesRoot_.string() +
                         "\"");
        resources_ = std::make_shared<AssetPackage>("Resources", resourcesRoot_,
                                                    AssetIndex::Lookup::PathOnly);
    }
    return *resources_;
}

// This and the loaders below share the one resources package, and so its caches. Its PathOnly
// lookup needs the path from the root: "en" does not find "Data/localization/en".
std::optional<std::string> AssetStore::loadResourceText(std::string_view path) {
    return resources().loadText(path);
}

std::vector<TextAsset> AssetStore::loadAllResourceTexts(std::string_view folder) {
    return resources().loadAllTexts(folder);
}

std::shared_ptr<const Template> AssetStore::loadResourceTemplate(std::string_view path) {
    return resources().loadTemplate(path);
}

std::optional<Sprite> AssetStore::loadResourceSprite(std::string_view path) {
    return resources().loadSprite(path);
}

}  // namespace eng

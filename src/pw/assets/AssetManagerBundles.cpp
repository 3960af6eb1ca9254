// Asset packages: asynchronous and immediate loads, unloads.
#include <filesystem>
#include <system_error>

#include "engine/log.h"
#include "engine/world.h"
#include "pw/assets/AssetManager.h"
#include "pw/assets/AssetManagerState.h"
#include "pw/util/ListExtension.h"

namespace pw {

using detail::assetState;
using detail::ensureSetUp;

namespace {

// A linear search by exact id; an entry holding a null package gives the same answer as no entry.
std::shared_ptr<eng::AssetPackage> registered(std::string_view id) {
    for (auto& [key, pkg] : assetState().bundles)
        if (key == id) return pkg;
    return nullptr;
}

std::filesystem::path folderOnDisk(const std::string& id) {
    // With the default settings, id "ui" gives "bundles/ui" below the streaming root.
    return assetState().store->streamingRoot() / detail::bundleFolder(id);
}

bool folderExists(const std::string& id) {
    std::error_code ec;
    // An empty id would name the bundles folder itself, which may well exist, so it is refused
    // first. The error_code overload reports a failed disk query as false instead of throwing.
    return !id.empty() && std::filesystem::is_directory(folderOnDisk(id), ec);
}

}  // namespace

// A null result means nothing is left to wait for: the callback, if there is one, has already run,
// whether the package was loaded before or could not be found. A non-null result may be a request
// shared with earlier callers.
std::shared_ptr<BundleRequest> AssetManager::loadAssetBundle(std::function<void()> complete,
                                                             std::string_view path) {
    if (!ensureSetUp()) {
        if (complete) complete();
        return nullptr;
    }
    auto& s = assetState();
    const std::string id(path);
    if (!folderExists(id)) {
        eng::Log::warning("[AssetManager](loadAssetBundle) No bundle to load at \"" +
                          folderOnDisk(id).string() + "\"");
        if (complete) complete();
        return nullptr;
    }
    // One registration per id: a second caller waits for the same request.
    for (auto& pending : s.bundleRequests) {
        if (pending->id() != id) continue;
        pending->addComplete(std::move(complete));
        return pending;
    }
    if (registered(id)) {
        eng::Log::warning("[AssetManager](loadAssetBundle) Bundle \"" + id +
                          "\" is loaded already");
        if (complete) complete();
        return nullptr;
    }
    auto load = s.store->openPackageAsync(*s.world, detail::bundleFolder(id));
    auto request = std::make_shared<BundleRequest>(*s.world, id, load, std::move(complete));
    // From here update() drives the request, and registers the package when it is done.
    ListExtension::Push(s.bundleRequests, request);
    return request;
}

std::shared_ptr<eng::AssetPackage> AssetManager::loadBundleImmediate(std::string_view path) {
    if (!ensureSetUp()) return nullptr;
    const std::string id(path);
    if (!folderExists(id)) return nullptr;
    // Hands back the package already registered under this id, so the list does not get a second
    // entry for it.
    if (auto pkg = registered(id)) return pkg;
    auto pkg = assetState().store->openPackage(detail::bundleFolder(id));
    if (pkg) assetState().bundles.emplace_back(id, pkg);
    return pkg;
}

// Without unloadAllObjects only the registration goes: cached templates remain, and getAsset goes
// on serving their names.
void AssetManager::unloadAssetBundle(std::string_view path, bool unloadAllObjects) {
    if (!ensureSetUp()) return;
    auto& s = assetState();
    for (size_t i = 0; i < s.bundles.size(); ++i) {
        if (s.bundles[i].first != path) continue;
        s.store->unloadPackage(s.bundles[i].second, unloadAllObjects);
        s.bundles.erase(s.bundles.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
    if (!unloadAllObjects) return;
    // The names are collected first because unloadAsset erases from cacheSource, which would
    // invalidate the iterator of a loop running over it. Each unload also destroys the pooled
    // instances of that name.
    std::vector<std::string> names;
    for (auto& [name, source] : s.cacheSource)
        if (source.bundleId == path) names.push_back(name);
    while (!names.empty())
        unloadAsset(ListExtension::Pop(names));
}

const AssetManager::Bundles& AssetManager::bundles() {
    return assetState().bundles;
}

// Replaces the whole list, and its order becomes the search order. Names already in the template
// or sprite cache keep what they have; only new lookups see the change.
void AssetManager::setBundles(Bundles bundles) {
    assetState().bundles = std::move(bundles);
}

}  // namespace pw

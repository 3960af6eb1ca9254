/*
 * Opens, holds and drops the asset packages avatars are drawn from, in static fields that callers
 * share. A load turns a record path into a checked folder, finds the store, opens the package and
 * keeps the handle; a refused path, an absent store or a failed open ends in a log line and a null
 * handle. The data package and the avatar template go together: the template is read from the
 * package once the rig component's type is registered, and both fields are cleared on unload.
 * Outfit packages are kept in AppState's maps by outfit id.
 */
#include "app/avatar/AvatarPackages.h"

#include <exception>
#include <string>

#include "app/avatar/PlayerSpine.h"
#include "app/common/AppState.h"
#include "app/data/Database.h"
#include "app/data/RecordPackage.h"
#include "engine/assets/asset_package.h"
#include "engine/assets/asset_store.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/world.h"

namespace app {

namespace {

constexpr const char* kAvatarTag = "[AvatarPackages] ";

// A handle can outlast its package's contents, so holding one is not enough: the package must also
// report itself loaded.
bool live(const std::shared_ptr<eng::AssetPackage>& package) {
    return package && package->isLoaded();
}

}  // namespace

eng::AssetStore* AvatarPackages::store() {
    // A store given to setStore wins over the world's. The world's store is looked up at each call
    // and not kept, so a change of world is followed.
    if (store_) return store_;
    eng::World* world = eng::World::current();
    return world ? world->service<eng::AssetStore>() : nullptr;
}

std::shared_ptr<eng::AssetPackage> AvatarPackages::open(std::string_view path,
                                                        std::string_view what) {
    const RecordPackage::Checked checked =
        RecordPackage::Folder(path, std::string(what) + " asset package");
    if (!checked) {
        eng::Log::error(std::string(kAvatarTag) + "Refused the " + std::string(what) +
                        " package path '" + std::string(path) + "'; nothing is loaded");
        return nullptr;
    }
    const std::string& folder = checked.folder;
    // An exception thrown while opening becomes the same null as a plain failure, so callers have
    // one result to test.
    try {
        eng::AssetStore* assets = store();
        if (!assets) {
            eng::Log::error(std::string(kAvatarTag) + "No asset store: the " + std::string(what) +
                            " package " + folder + " cannot be loaded");
            return nullptr;
        }
        std::shared_ptr<eng::AssetPackage> package = assets->openPackage(folder);
        if (!package)
            eng::Log::error(std::string(kAvatarTag) + "Failed to load the " + std::string(what) +
                            " package " + folder);
        return package;
    } catch (const std::exception& e) {
        eng::Log::error(std::string(kAvatarTag) + "Failed to load the " + std::string(what) +
                        " package " + folder + ": " + e.what());
        return nullptr;
    }
}

void AvatarPackages::unload(const std::shared_ptr<eng::AssetPackage>& package) {
    if (!package) return;
    // With no store to go through, the package unloads itself, so dropping still works when there
    // is no current world.
    if (eng::AssetStore* assets = store())
        assets->unloadPackage(package, true);
    else
        package->unload(true);
}

void AvatarPackages::LoadInitAvatarResources() {
    const Save::PlayerData* player = Database::PlayerData();
    // Without a player record the outfit step is skipped and the shared packages still load.
    LoadInitAvatarResources(player ? player->OutfitID() : kNoOutfit);
}

void AvatarPackages::LoadInitAvatarResources(int outfitId) {
    // The start-up screen runs again after the restart that follows an
    // account deletion; the packages it loaded the first time are kept.
    if (!live(avatarTextureBundle_)) LoadAvatarTextureBundle();
    if (outfitId != kNoOutfit) LoadOutfitAssetBundle(outfitId);
    // A loaded package whose template is null also comes here; LoadAvatarDataBundle then reads the
    // template again without reopening the package.
    if (!live(avatarDataBundle_) || !avatarPrefab_) LoadAvatarDataBundle();
}

void AvatarPackages::LoadAvatarTextureBundle() {
    if (live(avatarTextureBundle_)) {
        eng::Log::warning("Avatar Texture Asset Bundle Already Loaded");
        return;
    }
    avatarTextureBundle_ = open(avatarTextureAssetBundlePath, "avatar texture");
}

void AvatarPackages::LoadAvatarDataBundle() {
    if (live(avatarDataBundle_)) {
        eng::Log::warning("Avatar Data Asset Bundle Already Loaded.");
        if (avatarPrefab_) return;
        eng::Log::warning("Avatar Prefab Null. Resetting Prefab.");
    } else {
        avatarDataBundle_ = open(avatarDataAssetBundlePath, "avatar data");
        if (!avatarDataBundle_) return;
    }
    // The template's root carries the rig component.
    PlayerSpine::registerType();
    avatarPrefab_ = avatarDataBundle_->loadTemplate(avatarPrefabAssetName);
    if (!avatarPrefab_)
        eng::Log::error("Loaded asset " + std::string(avatarPrefabAssetName) + " is null.");
}

void AvatarPackages::UnloadAvatarDataAssetBundle() {
    if (!avatarDataBundle_) return;
    // The handle is needed for the unload, so the fields are cleared after it. AvatarPrefab() is
    // null from then until the next load.
    unload(avatarDataBundle_);
    avatarDataBundle_.reset();
    avatarPrefab_.reset();
}

void AvatarPackages::ReloadAvatarDataResources() {
    // Unloading has to come first: with the package still loaded, LoadAvatarDataBundle would only
    // warn and keep the old template.
    UnloadAvatarDataAssetBundle();
    LoadAvatarDataBundle();
}

void AvatarPackages::LoadOutfitAssetBundle(int outfitId) {
    if (outfitId == kNoOutfit) return;
    auto loaded = AppState::outfitAssetBundles.find(outfitId);
    // An entry whose package is no longer loaded does not count; it is opened again below and
    // replaced.
    if (loaded != AppState::outfitAssetBundles.end() && live(loaded->second)) return;
    auto path = AppState::outfitAssetBundlePaths.find(outfitId);
    if (path == AppState::outfitAssetBundlePaths.end()) return;
    std::shared_ptr<eng::AssetPackage> package = open(path->second, "outfit");
    // Only a package that opened is stored, so a failed open leaves the map as it was.
    if (package) AppState::outfitAssetBundles[outfitId] = std::move(package);
}

// With 2, 5 and 9 in the map, keeping 5 unloads 2 and 9; an id that is not in the map unloads them
// all.
void AvatarPackages::UnloadOutfitBundles(int keepOutfitId) {
    for (auto it = AppState::outfitAssetBundles.begin();
         it != AppState::outfitAssetBundles.end();) {
        if (it->first == keepOutfitId) {
            ++it;
            continue;
        }
        unload(it->second);
        it = AppState::outfitAssetBundles.erase(it);
    }
}

std::shared_ptr<const eng::SkeletonData> AvatarPackages::AvatarRig() {
    const std::shared_ptr<eng::AssetPackage>& package = avatarDataBundle_;
    // Having no data package yet is not logged, unlike a package without the rig.
    if (!package) return nullptr;
    std::optional<std::string> text = package->loadSkeletonText("avatar");
    if (!text) {
        eng::Log::error("[AvatarPackages] The avatar data package has no rig \"avatar\"");
        return nullptr;
    }
    return eng::SkeletonData::fromJson(*text, "avatar").data;
}

// Lets go of the handles without unloading the packages, and leaves AppState's outfit maps alone.
void AvatarPackages::resetForTests() {
    avatarTextureBundle_.reset();
    avatarDataBundle_.reset();
    avatarPrefab_.reset();
    store_ = nullptr;
}

}  // namespace app

// The avatar's asset packages, kept for the whole run across scene changes:
// the shared texture package, the data package holding the "PlayerAvatar"
// template, and one package per outfit (the outfit packages and their paths
// are Main's outfitAssetBundles and outfitAssetBundlePaths).
//
// A package's folder is "AssetBundles/" + its path in lower case under the
// streaming-assets folder (checked as a record's package path is), opened at
// once through the world's asset store.
//   - a path that is empty, absolute or climbs out with ".." is refused:
//     logged as an error, nothing opened
//   - a package that cannot be opened is logged as an error and leaves its
//     field (or map entry) empty; AvatarPrefab is then null
//   - loading what is loaded warns and loads nothing again; the start-up
//     load (run again after an account deletion's restart) keeps what is
//     loaded without a word
//   - unloading drops the package together with what was loaded from it, so
//     an avatar is rebuilt from the AvatarPrefab read after a reload
// Nothing unloads the texture package. Main thread only.
#pragma once

#include <memory>
#include <string_view>

namespace eng {
class AssetPackage;
class AssetStore;
class SkeletonData;
struct Template;
}  // namespace eng

namespace app {

class AvatarPackages {
public:
    static constexpr std::string_view avatarTextureAssetBundlePath = "Avatar/Universal/Textures";
    static constexpr std::string_view avatarDataAssetBundlePath = "Avatar/Universal/Data";
    static constexpr std::string_view avatarPrefabAssetName = "PlayerAvatar";
    static constexpr int kNoOutfit = -1;

    // The avatar template, or null.
    static const std::shared_ptr<const eng::Template>& AvatarPrefab() { return avatarPrefab_; }
    // The avatar's rig ("avatar" of the data package), read at each call (a
    // few avatars a screen); null, logged, when the package lacks it.
    static std::shared_ptr<const eng::SkeletonData> AvatarRig();

    // Start-up: textures, the worn outfit (the player record's), then data.
    static void LoadInitAvatarResources();
    static void LoadInitAvatarResources(int outfitId);

    static void LoadAvatarTextureBundle();
    static void LoadAvatarDataBundle();
    static void ReloadAvatarDataResources();
    static void UnloadAvatarDataAssetBundle();

    // Nothing for -1, an outfit whose package is loaded, or one without a path.
    static void LoadOutfitAssetBundle(int outfitId);
    // Unloads every outfit package but the one of `keepOutfitId`.
    static void UnloadOutfitBundles(int keepOutfitId);

    static const std::shared_ptr<eng::AssetPackage>& avatarTextureBundle() {
        return avatarTextureBundle_;
    }
    static const std::shared_ptr<eng::AssetPackage>& avatarDataBundle() {
        return avatarDataBundle_;
    }

    // The store used; null goes back to the current world's.
    static void setStore(eng::AssetStore* store) { store_ = store; }
    static void resetForTests();

private:
    static eng::AssetStore* store();
    static std::shared_ptr<eng::AssetPackage> open(std::string_view path, std::string_view what);
    static void unload(const std::shared_ptr<eng::AssetPackage>& package);

    static inline std::shared_ptr<eng::AssetPackage> avatarTextureBundle_;
    static inline std::shared_ptr<eng::AssetPackage> avatarDataBundle_;
    static inline std::shared_ptr<const eng::Template> avatarPrefab_;
    static inline eng::AssetStore* store_ = nullptr;
};

}  // namespace app

// Asset packages under the streaming-assets folder and the built-in
// resources, for the whole app.
//
// The app makes one store and attaches it: world.setService(&store); game
// code then reaches it through world.service<eng::AssetStore>().
//
// Packages are folders ("AssetBundles/screens/title"), cached by their
// normalised relative path while loaded: opening a loaded path again gives
// the same package (where some engines refuse with an error, we hand back the
// open one). unloadPackage forgets it; the next open reads the folder anew,
// as it does after a holder unloaded the package itself. A process that
// opens the same packages scene after scene from unchanging files (the
// headless match runner) can keep them instead: see keepUnloadedPackages.
//
// Built-in resources live under their own root and are found by path from
// it, without extension: "Data/localization/en" is Data/localization/en.xml
// (or .txt/.json).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_package.h"
#include "engine/async_op.h"

namespace eng {

class World;

// Completes in a later frame; package() is set before `completed` is raised,
// and stays null when the folder is missing (the operation then has an error).
class PackageRequest : public AsyncOperation {
public:
    explicit PackageRequest(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }
    const std::shared_ptr<AssetPackage>& package() const { return package_; }

private:
    friend class AssetStore;
    std::string path_;
    std::shared_ptr<AssetPackage> package_;
};

class AssetStore {
public:
    AssetStore(std::filesystem::path streamingRoot, std::filesystem::path resourcesRoot);
    ~AssetStore();
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    const std::filesystem::path& streamingRoot() const { return streamingRoot_; }
    const std::filesystem::path& resourcesRoot() const { return resourcesRoot_; }

    // Null, with a warning naming the folder, when it does not exist.
    std::shared_ptr<AssetPackage> openPackage(std::string_view relativePath);
    // Opens the folder in the async step of the next frame.
    std::shared_ptr<PackageRequest> openPackageAsync(World& world, std::string_view relativePath);
    void unloadPackage(const std::shared_ptr<AssetPackage>& pkg, bool unloadAllObjects);
    // While on, unloadPackage leaves the package open with what it loaded,
    // and the next open hands it back rather than scanning and parsing the
    // folder again.
    void keepUnloadedPackages(bool keep) { keepUnloaded_ = keep; }
    // Expires with the store: lets a holder that may outlive it (a static
    // record) tell whether it can still hand its package back through it.
    std::weak_ptr<const void> lifetime() const { return alive_; }
    // Whether a package folder is there, without opening it or logging a
    // missing one (a refused path still warns).
    bool hasPackage(std::string_view relativePath) const;
    std::shared_ptr<AssetPackage> loadedPackage(std::string_view relativePath) const;
    std::vector<std::shared_ptr<AssetPackage>> loadedPackages() const;  // by path

    std::optional<std::string> loadResourceText(std::string_view path);
    // Every text resource at any depth below `folder`, sorted by name; empty when none.
    std::vector<TextAsset> loadAllResourceTexts(std::string_view folder);
    std::shared_ptr<const Template> loadResourceTemplate(std::string_view path);
    std::optional<Sprite> loadResourceSprite(std::string_view path);
    // The built-in resources as a package (scanned on first use).
    AssetPackage& resources();

private:
    std::shared_ptr<AssetPackage> open(const std::string& key);

    std::filesystem::path streamingRoot_;
    std::filesystem::path resourcesRoot_;
    std::map<std::string, std::shared_ptr<AssetPackage>> loaded_;
    std::shared_ptr<AssetPackage> resources_;
    bool keepUnloaded_ = false;
    // Lets a queued open notice that the store went away first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace eng

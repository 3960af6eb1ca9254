// The asset package of one static record: a truck's template and board
// backgrounds, a kingdom's background layers, a city's level backgrounds or
// its map and frame. Its path comes from the data, relative to the folder
// "AssetBundles" of the streaming assets and read in lower case.
//
//   - an empty path, an absolute one or one that climbs out with ".." is
//     refused: logged, nothing opened (Folder: the check every package
//     path from the data goes through)
//   - a missing package is logged once; later requests try again quietly
//     (the package may ship with an update) until one succeeds
//   - an asset the package lacks logs "Loaded asset {0} is null."
//   - Unload hands the package back to the store it came from, which drops
//     it with everything loaded from it (or keeps it, when the store keeps
//     unloaded packages); with that store gone the package is dropped here
//
// The package is run-time state, not data: a copied record starts without
// one, as a record read again from its row does; a moved one keeps it.
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/sprite.h"

namespace eng {
class AssetPackage;
class AssetStore;
struct Template;
}  // namespace eng

namespace app {

class RecordPackage {
public:
    static constexpr std::string_view kFolder = "AssetBundles";

    // A package path from the data made into its folder under the streaming
    // assets: "AssetBundles/" + the path in lower case.
    struct Checked {
        std::string folder;   // empty when refused
        bool leaves = false;  // absolute or climbing out (warned about, naming `what`)
        explicit operator bool() const { return !folder.empty(); }
    };
    // Refused: a path that leaves the folder, or one naming no package (empty,
    // only "." parts); the caller logs as it sees fit.
    static Checked Folder(std::string_view path, std::string_view what);

    RecordPackage() = default;
    RecordPackage(const RecordPackage&) {}
    RecordPackage& operator=(const RecordPackage&) {
        forget();
        return *this;
    }
    // A record moving (its manifest growing) keeps what it opened.
    RecordPackage(RecordPackage&&) noexcept = default;
    RecordPackage& operator=(RecordPackage&&) noexcept = default;

    // Opens "AssetBundles/" + `path` in lower case unless it is open; false
    // when it cannot be.
    // `owner` names the record in the log ("truck 3").
    bool Load(eng::AssetStore& store, std::string_view path, std::string_view owner);
    bool IsLoaded() const;
    // The open package, or null.
    std::shared_ptr<eng::AssetPackage> Package() const;

    // From the open package; null (logged) when it lacks the asset, null
    // (quiet) when no package is open.
    std::shared_ptr<const eng::Template> LoadTemplate(std::string_view name) const;
    std::optional<eng::Sprite> LoadSprite(std::string_view name) const;

    void Unload();

private:
    void forget();

    std::shared_ptr<eng::AssetPackage> package_;
    // The store package_ came from, valid while storeAlive_ has not expired.
    eng::AssetStore* store_ = nullptr;
    std::weak_ptr<const void> storeAlive_;
    // The path of the last failed open, so a failure is logged once.
    std::optional<std::string> failedPath_;
    bool refused_ = false;
};

}  // namespace app

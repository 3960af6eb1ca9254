/*
 * Opens a record's asset package through the store and reads templates and sprites from it. Load
 * turns the path from the data into a folder by way of Folder, opens it and keeps the store beside
 * the package, so that Unload can hand it back there. The asset reads and Package answer only
 * while that package is loaded. failedPath_ and refused_ carry the last failure from one Load to
 * the next, which keeps repeated requests quiet.
 */
#include "app/data/RecordPackage.h"

#include <exception>

#include "engine/assets/asset_package.h"
#include "engine/assets/asset_path.h"
#include "engine/assets/asset_store.h"
#include "engine/log.h"

namespace app {

namespace {

void logMissingAsset(std::string_view name) {
    eng::Log::error("Loaded asset " + std::string(name) + " is null.");
}

}  // namespace

RecordPackage::Checked RecordPackage::Folder(std::string_view path, std::string_view what) {
    Checked out;
    if (path.empty()) return out;
    // Checked before the folder is put in front: "AssetBundles/" + "/etc"
    // would read as relative again. A refusal is logged by the check.
    std::optional<std::string> safe = eng::safeRelativePath(path, what);
    // Only this refusal sets leaves: it has already been logged, whereas a path that names nothing
    // has not, and Load uses the flag to tell them apart.
    if (!safe) {
        out.leaves = true;
        return out;
    }
    // "Trucks/T3" becomes "AssetBundles/trucks/t3". A path that reduces to nothing leaves the
    // folder empty, so Checked tests false instead of naming the whole root folder.
    if (!safe->empty()) out.folder = std::string(kFolder) + "/" + eng::toLowerAscii(*safe);
    return out;
}

bool RecordPackage::IsLoaded() const {
    return package_ && package_->isLoaded();
}

std::shared_ptr<eng::AssetPackage> RecordPackage::Package() const {
    return IsLoaded() ? package_ : nullptr;
}

bool RecordPackage::Load(eng::AssetStore& store, std::string_view path, std::string_view owner) {
    if (IsLoaded()) return true;
    // A package still held here but no longer loaded is let go, so the test after the try block
    // sees only what this call opened.
    package_.reset();
    const bool quiet = failedPath_ && *failedPath_ == path;
    // A refused path stays refused: no second look, no second log line.
    if (quiet && refused_) return false;
    const std::string who(owner);
    const Checked checked = Folder(path, who + " asset package");
    if (!checked) {
        if (!checked.leaves) eng::Log::error(who + " names no asset package");
        failedPath_ = std::string(path);
        refused_ = true;
        return false;
    }
    const std::string& folder = checked.folder;
    std::string failure;
    try {
        if (store.hasPackage(folder))
            package_ = store.openPackage(folder);
        else
            failure = "is missing";
    } catch (const std::exception& e) {
        package_.reset();
        failure = std::string("could not be opened: ") + e.what();
    }
    if (!package_) {
        if (failure.empty()) failure = "could not be opened";
        if (!quiet)
            eng::Log::error("The asset package " + folder + " of " + who + " " + failure +
                            "; its art is left out");
        // With refused_ false, the next Load of this path asks the store again but logs nothing; a
        // different path is logged afresh.
        failedPath_ = std::string(path);
        refused_ = false;
        return false;
    }
    store_ = &store;
    // The raw pointer cannot show that the store is gone, so its lifetime token is taken with it
    // and tested in Unload.
    storeAlive_ = store.lifetime();
    failedPath_.reset();
    return true;
}

std::shared_ptr<const eng::Template> RecordPackage::LoadTemplate(std::string_view name) const {
    if (!IsLoaded()) return nullptr;
    std::shared_ptr<const eng::Template> found =
        package_->contains(name) ? package_->loadTemplate(name) : nullptr;
    if (!found) logMissingAsset(name);
    return found;
}

std::optional<eng::Sprite> RecordPackage::LoadSprite(std::string_view name) const {
    if (!IsLoaded()) return std::nullopt;
    std::optional<eng::Sprite> found =
        package_->contains(name) ? package_->loadSprite(name) : std::nullopt;
    if (!found) logMissingAsset(name);
    return found;
}

void RecordPackage::Unload() {
    if (package_) {
        // Through the store, so that one keeping its packages is not left
        // holding a dead one it would have to read again.
        if (store_ && !storeAlive_.expired())
            store_->unloadPackage(package_, true);
        else
            package_->unload(true);
    }
    package_.reset();
    store_ = nullptr;
    storeAlive_.reset();
}

// Used by copy assignment. Unlike Unload it asks for no unloading and only lets go of this
// record's reference; it also clears the failure memory, so the next Load logs again.
void RecordPackage::forget() {
    package_.reset();
    store_ = nullptr;
    storeAlive_.reset();
    failedPath_.reset();
    refused_ = false;
}

}  // namespace app

/*
 * Serves screen templates from two maps keyed by screen id: bundles_ holds opened packages and
 * templates_ the templates read from them. A request goes from key to descriptor to id, then tries
 * the maps before opening a package. The first registry to awake becomes the instance and the
 * world's service, and binds the screen hooks. Unloading a group or everything drops the entries
 * from both maps together, so a later request opens the package afresh.
 */
#include "app/common/ScreenAssets.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "app/common/ScreenHooks.h"
#include "engine/assets/asset_path.h"
#include "engine/assets/asset_store.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"

namespace app {

namespace {

// Expanded from the same list as ScreenKey, so a key's number is its index here: LogosScreen is 0,
// InitScreen is 1.
const std::array<ScreenData, kScreenCount>& defaults() {
    static const std::array<ScreenData, kScreenCount> table = {{
#define APP_SCREEN_DEFAULT(property, id, group) {id, ScreenGroup::group},
        APP_SCREEN_LIST(APP_SCREEN_DEFAULT)
#undef APP_SCREEN_DEFAULT
    }};
    return table;
}

}  // namespace

// The defaults are copied, so setDescriptor changes this registry and not the shared table.
ScreenAssets::ScreenAssets(eng::AssetStore* store) : store_(store), descriptors_(defaults()) {}

ScreenAssets::~ScreenAssets() {
    // A world torn down without destruction callbacks: forget, unload nothing.
    if (instance_ == this) instance_ = nullptr;
}

const ScreenData& ScreenAssets::defaultDescriptor(ScreenKey key) {
    return defaults()[static_cast<std::size_t>(key)];
}

eng::Transform* ScreenAssets::UserInterfaceTransform() const {
    eng::GameObject* root = userInterface_.get();
    return root ? &root->transform() : nullptr;
}

const ScreenData& ScreenAssets::descriptor(ScreenKey key) const {
    return descriptors_[static_cast<std::size_t>(key)];
}

// Best called before the screen is first loaded: the maps go by id and unloadGroup reads the
// current descriptors, so a package loaded under an id no descriptor has any more stays until
// everything is unloaded.
void ScreenAssets::setDescriptor(ScreenKey key, ScreenData data) {
    descriptors_[static_cast<std::size_t>(key)] = std::move(data);
}

void ScreenAssets::awake() {
    if (!instance_) {
        instance_ = this;
        world().setService<ScreenAssets>(this);
        // Screens reach the game's switches through hooks; bind them before
        // the first screen is opened through this registry.
        bindScreenHooks();
    } else if (instance_ != this) {
        eng::Log::error("Creating a new instance of ScreenAssets when an instance already exists!");
    }
    world().dontDestroyOnLoad(&gameObject());
    bundles_.clear();
    templates_.clear();
}

void ScreenAssets::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
    // A second registry going away must not clear the service entry of the first.
    if (world().service<ScreenAssets>() == this) world().setService<ScreenAssets>(nullptr);
    UnloadAllAssetBundles();
}

eng::AssetStore* ScreenAssets::store() const {
    return store_ ? store_ : world().service<eng::AssetStore>();
}

// Never opens a package, so null also means the screen hasn't been asked for yet.
pw::ScreenTemplatePtr ScreenAssets::LoadedScreen(ScreenKey key) const {
    auto it = templates_.find(descriptor(key).ScreenID());
    return it == templates_.end() ? nullptr : it->second;
}

pw::ScreenTemplatePtr ScreenAssets::GetScreen(const ScreenData& screenData) {
    const std::string& id = screenData.ScreenID();
    if (auto it = templates_.find(id); it != templates_.end()) return it->second;
    if (bundles_.count(id)) return nullptr;  // loaded before, template missing

    eng::AssetStore* assets = store();
    if (!assets) {
        eng::Log::error("[ScreenAssets](GetScreen) No asset store: " + id + " cannot be loaded");
        return nullptr;
    }
    const std::string folder = kPackageFolder + eng::toLowerAscii(id);
    std::shared_ptr<eng::AssetPackage> package;
    try {
        package = assets->openPackage(folder);
    } catch (const std::exception& e) {
        eng::Log::error("[ScreenAssets](GetScreen) " + id + ": " + e.what());
        return nullptr;
    }
    if (!package) return nullptr;  // no such folder; the next request retries

    // Recorded before the template is read, so a package found to lack it isn't opened again on
    // each request.
    bundles_[id] = package;
    pw::ScreenTemplatePtr screen;
    try {
        screen = pw::ScreenTemplate::from(package->loadTemplate(id));
    } catch (const std::exception& e) {
        eng::Log::error("[ScreenAssets](GetScreen) " + id + ": " + e.what());
    }
    if (!screen) {
        eng::Log::error("Loaded asset " + id + " is null.");
        return nullptr;
    }
    templates_[id] = screen;
    return screen;
}

void ScreenAssets::unloadPackage(const std::shared_ptr<eng::AssetPackage>& package) {
    if (!package) return;
    // With no store to be had, the package is told to unload itself.
    if (eng::AssetStore* assets = store())
        assets->unloadPackage(package, /*unloadAllObjects=*/true);
    else
        package->unload(true);
}

void ScreenAssets::unloadGroup(ScreenGroup group) {
    std::vector<std::string> members;
    for (const ScreenData& d : descriptors_)
        if (d.group == group) members.push_back(d.ScreenID());
    std::vector<std::string> loaded;
    // The ids are copied out because the loop below erases from the map.
    for (const auto& [id, package] : bundles_)
        loaded.push_back(id);
    // Goes backwards through the ids, which the map keeps sorted. With Credits, HelpScreen and
    // MainHubScreen loaded, unloading Hub drops MainHubScreen, skips HelpScreen and then drops
    // Credits.
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
        auto member = std::find(members.begin(), members.end(), *it);
        if (member == members.end()) continue;
        unloadPackage(bundles_[*it]);
        bundles_.erase(*it);
        templates_.erase(*it);
        members.erase(member);
    }
}

void ScreenAssets::UnloadAllAssetBundles() {
    for (const auto& [id, package] : bundles_)
        unloadPackage(package);
    bundles_.clear();
    templates_.clear();
}

}  // namespace app

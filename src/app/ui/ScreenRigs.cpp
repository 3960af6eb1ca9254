/*
 * Finds a rig by name in the screen's package and parses its text into skeleton data. A missing
 * asset store, a package the store does not return as loaded and a rig without text all end in the
 * same warning and a null result.
 */
#include "app/ui/ScreenRigs.h"

#include <optional>

#include "app/common/ScreenAssets.h"
#include "engine/assets/asset_path.h"
#include "engine/assets/asset_store.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/world.h"

namespace app {

std::shared_ptr<const eng::SkeletonData> ScreenPackageRig(eng::World& world,
                                                          const std::string& screenId,
                                                          const std::string& rigName) {
    // The folder uses the lower-cased id, so "ScreenHub" looks under "screenhub"; the warning
    // keeps the id as passed.
    const std::string folder = ScreenAssets::kPackageFolder + eng::toLowerAscii(screenId);
    eng::AssetStore* store = world.service<eng::AssetStore>();
    std::shared_ptr<eng::AssetPackage> package = store ? store->loadedPackage(folder) : nullptr;
    std::optional<std::string> text = package ? package->loadSkeletonText(rigName) : std::nullopt;
    if (!text) {
        eng::Log::warning("[" + screenId + "] No rig \"" + rigName + "\" in " + folder +
                          "; its still picture shows instead");
        return nullptr;
    }
    return eng::SkeletonData::fromJson(*text, rigName).data;
}

}  // namespace app

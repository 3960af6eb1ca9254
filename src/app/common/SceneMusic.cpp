/*
 * Builds a list of at most one clip, found in the store's built-in resources under the manifest's
 * clip folder plus the given name.
 */
#include "app/common/SceneMusic.h"

#include <memory>
#include <string>

#include "engine/assets/asset_store.h"
#include "engine/audio/audio_clip.h"
#include "engine/log.h"
#include "engine/world.h"
#include "pw/sound/SoundManifest.h"

namespace app {

std::vector<pw::AudioClipPtr> sceneMusic(eng::World& world, std::string_view name) {
    auto* store = world.service<eng::AssetStore>();
    if (!store) return {};
    const std::string path = std::string(pw::SoundManifest::kClipFolder) + std::string(name);
    eng::AssetPackage& resources = store->resources();
    // A path the package doesn't contain never reaches the loader, and ends as the same empty
    // optional as a load that gives nothing.
    std::optional<eng::AudioClipAsset> asset =
        resources.contains(path) ? resources.loadAudioClip(path) : std::nullopt;
    if (!asset) {
        eng::Log::warning("[SceneMusic] No music clip \"" + path +
                          "\"; the scene plays without music");
        return {};
    }
    return {std::make_shared<const eng::AudioClip>(eng::AudioClip::fromAsset(*asset))};
}

}  // namespace app

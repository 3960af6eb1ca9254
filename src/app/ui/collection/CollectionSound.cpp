/*
 * Looks a clip up in the world's sound manifest and plays it, doing nothing when either the
 * manifest or the clip is missing.
 */
#include "app/ui/collection/CollectionSound.h"

#include "engine/world.h"
#include "pw/sound/SFXController.h"
#include "pw/sound/SoundManager.h"
#include "pw/sound/SoundManifest.h"

namespace app {

void PlayCollectionSound(eng::World& world, std::string_view field) {
    pw::SoundManifest* manifest = world.service<pw::SoundManifest>();
    if (auto clip = manifest ? manifest->clipByField(field) : nullptr)
        pw::SoundManager::sfxController().Play(clip);
}

}  // namespace app

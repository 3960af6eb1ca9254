/*
 * Looks up the advertising service and switches the three sound channels for the ad screens, which
 * mute them on start and restore them on destroy. Nothing remembers the mutes in between, so
 * restoring reads the saved settings afresh.
 */
#include "app/ui/ads/AdServices.h"

#include "app/common/RootServices.h"
#include "app/data/Database.h"
#include "app/data/save/GameData.h"
#include "engine/world.h"
#include "platform/Services.h"
#include "pw/sound/SoundManager.h"

namespace app {

platform::Advertising* advertisingOf(eng::World& world) {
    // A root whose services carry no advertising does not end the search; the registered ones are
    // tried next.
    if (const RootServices* main = world.findComponent<RootServices>())
        if (main->services().advertising) return main->services().advertising;
    if (const auto* registered = world.service<platform::Services>())
        return registered->advertising;
    return nullptr;
}

void muteAllSound() {
    pw::SoundManager::musicController().setMute(true);
    pw::SoundManager::sfxController().setMute(true);
    pw::SoundManager::voiceController().setMute(true);
}

void restoreSoundMutes() {
    const GameData* settings = Database::GameData();
    pw::SoundManager::musicController().setMute(settings && settings->IsMusicMuted());
    pw::SoundManager::sfxController().setMute(settings && settings->IsSfxMuted());
    pw::SoundManager::voiceController().setMute(settings && settings->IsVoMuted());
}

}  // namespace app

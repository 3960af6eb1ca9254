/*
 * Copies the three saved mute flags to their sound channels and logs the outcome. Each flag is
 * written whether true or false, so the same call mutes and unmutes, and repeating it sets the
 * same values.
 */
#include "app/ui/settings/SoundMutes.h"

#include <string>

#include "app/data/save/GameData.h"
#include "engine/log.h"
#include "pw/sound/SoundManager.h"

namespace app {

void ApplySoundMutes(const GameData& settings) {
    pw::SoundManager::musicController().setMute(settings.IsMusicMuted());
    pw::SoundManager::sfxController().setMute(settings.IsSfxMuted());
    pw::SoundManager::voiceController().setMute(settings.IsVoMuted());
    auto state = [](bool muted) { return muted ? "off" : "on"; };
    eng::Log::info(std::string("Sound choices: music ") + state(settings.IsMusicMuted()) +
                   ", effects " + state(settings.IsSfxMuted()) + ", voice " +
                   state(settings.IsVoMuted()));
}

}  // namespace app

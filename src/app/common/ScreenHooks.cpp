/*
 * Fills the hooks shared by all framework screens, which then reach the game's input switch, label
 * translation, input event and click sounds through them.
 */
#include "app/common/ScreenHooks.h"

#include "app/common/ConstantsApp.h"
#include "app/common/I18n.h"
#include "engine/game_object.h"
#include "pw/input/InputManager.h"
#include "pw/screens/Screen.h"
#include "pw/sound/SFXController.h"
#include "pw/sound/SoundManager.h"
#include "pw/sound/SoundManifest.h"

namespace app {

void bindScreenHooks() {
    pw::ScreenHooks& hooks = pw::Screen::hooks();
    hooks.hubInputEnabled = &ConstantsApp::hubInputEnabled;
    hooks.translateLabels = [](eng::GameObject& screen) {
        I18n::TranslateAllLabelsInObject(screen);
    };
    hooks.input = &pw::InputManager::inputEvent();
    hooks.playSound = [](pw::ScreenSound sound) {
        // The manifest is fetched at each sound, so binding doesn't need it to exist yet; without
        // it or the clip the click is silent. Any sound other than ClickOpen uses the close clip.
        pw::SoundManifest* manifest = pw::SoundManifest::Instance();
        if (!manifest) return;
        auto clip = sound == pw::ScreenSound::ClickOpen ? manifest->sfxUIClickOpen
                                                        : manifest->sfxUIClickClose;
        if (clip) pw::SoundManager::sfxController().Play(clip);
    };
}

}  // namespace app

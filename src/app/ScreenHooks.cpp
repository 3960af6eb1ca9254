#include "app/ScreenHooks.h"

#include "app/ConstantsApp.h"
#include "pw/screens/Screen.h"

namespace app {

void bindScreenHooks() {
    pw::ScreenHooks& hooks = pw::Screen::hooks();
    hooks.hubInputEnabled = &ConstantsApp::hubInputEnabled;
    // Label translation, the click sounds and the input hub's event are bound
    // here once the localisation front end, the effects channel and the input
    // hub offer them; until then screens stay untranslated and silent, and
    // the back key reaches them only through the hooks' own input event.
}

}  // namespace app

// Binds the framework's screen hooks to the game: the hub's swipe switch
// (ConstantsApp::hubInputEnabled) and label translation on a screen's first
// frame (I18n). The registry binds them when it is created, before any
// screen can be opened through it.
#pragma once

namespace app {

void bindScreenHooks();

}  // namespace app

// The screen steps the flows are made of, by registry key: each screen is
// reached through the registry's template and opened under its interface
// root. Below every area, so a screen can open another without the flows.
//
// A missing registry is logged as an error and the step does nothing; a
// missing template is the registry's and the screen list's to log.
#pragma once

#include "app/common/GameStateEnum.h"
#include "app/common/ScreenAssets.h"

namespace app::flows {

pw::ScreenTemplatePtr screen(ScreenKey key);
void open(ScreenKey key, GameStateEnum state);
void close(ScreenKey key);
void change(ScreenKey key, GameStateEnum state);
bool isOpen(ScreenKey key);
void closeAll();

}  // namespace app::flows

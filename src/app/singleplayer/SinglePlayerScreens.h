// Registers the campaign's screens (map, level confirm, intro, end of a
// level) and the
// template components they are made of (level buttons, city bar,
// objective counters), once per run before the first template is built.
#pragma once

namespace app {

void registerSinglePlayerScreens();

}  // namespace app

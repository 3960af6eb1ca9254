// The template types of the screens between the hub and an online match:
// search, versus, failed search, dropped match, and the search's picture reel.
#pragma once

namespace app {

void registerMatchmakingScreens();

}  // namespace app

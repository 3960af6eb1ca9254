// The vote event's two screens, registered with the screen types.
#pragma once

namespace app {

void registerVoteScreens();

}  // namespace app

// The component types of the hub's screens and of the screens a new
// player and a finished match pass through on the way to it, registered
// once before their templates are read.
#pragma once

namespace app {

void registerHubScreens();

}  // namespace app

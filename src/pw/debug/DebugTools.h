// The developer tools of a desktop run: the overlay (F3) and the console
// (BackQuote) echoing the engine log, with two commands:
//   help      lists the registered commands
//   overlay   shows or hides the overlay
// Both live in objects that survive scene loads.
#pragma once

namespace eng {
class World;
}

namespace pw {

class DebugManager;

// Returns the overlay; calling it again reuses what is there.
DebugManager* installDebugTools(eng::World& world);

}  // namespace pw

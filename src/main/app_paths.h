// Where the game keeps its data and finds its assets on a desktop.
#pragma once

#include <string>

namespace qg {

// $XDG_DATA_HOME/quilogrubble, else ~/.local/share/quilogrubble.
std::string defaultDataDir();
// An assets folder next to the executable (installed or in a build tree),
// else the source tree's. Empty when none exists.
std::string findAssetsDir(const std::string& argv0);

}  // namespace qg

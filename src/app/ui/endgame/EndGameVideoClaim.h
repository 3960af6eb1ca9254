// The analytics and attribution events of an end screen's rewarded video,
// one shape for the two-player and the campaign end screens.
#pragma once

#include <string>

namespace app {

void LogEndGameVideoClaim(const std::string& service);

}  // namespace app

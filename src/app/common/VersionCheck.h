// The application's version against a remotely set one: the dotted numbers
// are compared in order, number by number, as whole numbers (so 1.0.20 is
// above 1.0.17, unlike text, and 1.1.5 is above 1.0.20). A missing number
// counts as 0, so 1.0 and 1.0.0 are the same version.
//
// Both the start-up screen's update offer and the hub's strict check use it.
#pragma once

#include <string_view>

namespace app {

// True when `local` is an older version than `remote`. A version with a
// part that is not a whole number (or an empty one) cannot be ordered: that
// is logged and answers false, so a bad remote value never blocks play.
bool isVersionBelow(std::string_view local, std::string_view remote);

}  // namespace app

// The screens this version names but does not ship yet. Asking for one of
// them is no fault of the data: the registry says so in one info line
// instead of warning about a missing package. A screen listed here whose
// package is there loads as usual, so shipping a screen needs no edit here;
// a package missing for any screen not listed still warns.
#pragma once

#include <string_view>

namespace app {

bool ScreenToCome(std::string_view screenId);

}  // namespace app

// The application's version against a remotely set one, dotted component
// by component as whole numbers (so 1.0.20 is above 1.0.17, unlike text).
#pragma once

#include <string_view>

namespace app {

// True when some component of `local` is below the same component of
// `remote`. Components missing on the local side or not numbers on either
// side are skipped, and a greater local component does not end the
// comparison: 1.1.5 is below 1.0.20.
bool isVersionBelow(std::string_view local, std::string_view remote);

}  // namespace app

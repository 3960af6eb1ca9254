// The least the application shell needs of the attribution callbacks: the
// component whose object's name is given to the attribution service. The
// conversion-data and deep-link handling replaces this.
#pragma once

#include "engine/component.h"

namespace app {

class AttributionCallbacks : public eng::Component {};

}  // namespace app

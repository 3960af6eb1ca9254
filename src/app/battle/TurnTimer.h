// The least the application shell needs of the per-move timer bar: a scene
// component the gameplay roots hand to the match's turn keeper. The bar and
// its timing replace this.
#pragma once

#include "engine/component.h"

namespace app {

class TurnTimer : public eng::Component {};

}  // namespace app

// The tutorial board view: the two-player board with the tutorial's board
// model; the tutorial steps drive it from outside.
#pragma once

#include "app/grid/view/VisualGridPvp.h"

namespace app {

class VisualGridTutorial : public VisualGridPvp {};

}  // namespace app

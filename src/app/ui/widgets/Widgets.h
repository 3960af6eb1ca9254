// The small reusable widgets that screen templates place: switches, the
// call-to-action bubble, the pulsing bounce and the draw-order overrides.
#pragma once

namespace app {

// Registers every widget type with the template component registry; safe to
// call more than once.
void registerWidgetComponents();

}  // namespace app

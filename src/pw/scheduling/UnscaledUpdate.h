// The framework's unscaled per-frame tick, in seconds of real time. The
// application root raises it first in every frame; the keyed timers, the
// input hub and the asset manager subscribe on first use and stay
// subscribed. It lives here, below the application, so the framework can
// reach it without knowing the root.
#pragma once

#include "engine/event.h"

namespace pw {

eng::Event<float>& unscaledUpdateEvent();

}  // namespace pw

#include "engine/backend/headless.h"

#include <cmath>

#include "engine/log.h"

namespace eng {

HeadlessBackend::HeadlessBackend(HeadlessOptions options) : options_(options) {
    if (!std::isfinite(options_.frameTime) || options_.frameTime <= 0) {
        Log::warning("Headless frame time must be positive; using 1/60 s");
        options_.frameTime = 1.0 / 60.0;
    }
}

}  // namespace eng

/*
 * Supplies a fixed frame time without a window and, in real-time mode, makes pollEvents() sleep
 * until the frame is due.
 */
#include "engine/backend/headless.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/log.h"

namespace eng {

HeadlessBackend::HeadlessBackend(HeadlessOptions options) : options_(options) {
    if (!std::isfinite(options_.frameTime) || options_.frameTime <= 0) {
        Log::warning("Headless frame time must be positive; using 1/60 s");
        options_.frameTime = 1.0 / 60.0;
    }
}

}  // namespace eng

namespace eng {

bool HeadlessBackend::pollEvents(World&) {
    if (options_.realTime) {
        using Clock = std::chrono::steady_clock;
        const double now = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
        // A negative value marks the first frame. A lag of up to one second is made up by frames
        // that do not sleep.
        if (nextFrameAt_ < 0 || now - nextFrameAt_ > 1.0) nextFrameAt_ = now;  // no catching up
        if (nextFrameAt_ > now)
            std::this_thread::sleep_for(std::chrono::duration<double>(nextFrameAt_ - now));
        // Counting from the due time, not from now, keeps late wake-ups from adding up.
        nextFrameAt_ += options_.frameTime;
    }
    return !quit_;
}

}  // namespace eng

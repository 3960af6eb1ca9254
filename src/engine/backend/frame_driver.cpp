/*
 * Drives the world one frame at a time through step(), which both public frame calls share.
 * runFrame() respects the limit and any stop, while runExtraFrame() is held back only by a
 * platform quit.
 */
#include "engine/backend/frame_driver.h"

#include "engine/world.h"

namespace eng {

FrameDriver::FrameDriver(World& world, FrameSource& source) : world_(world), source_(source) {}

FrameDriver::~FrameDriver() {
    // The hook captures this driver; do not leave it dangling in the world.
    if (draw_) world_.drawHook = nullptr;
}

void FrameDriver::setDraw(std::function<void(World&)> draw) {
    draw_ = std::move(draw);
    if (!draw_) {
        world_.drawHook = nullptr;
        return;
    }
    world_.drawHook = [this] {
        // Asked at each draw, so a source may change its answer between frames.
        if (source_.wantsDrawList()) draw_(world_);
    };
}

bool FrameDriver::runFrame() {
    if (stopped_) return false;
    if (frameLimit_ > 0 && frames_ >= frameLimit_) return false;
    return step();
}

bool FrameDriver::runExtraFrame() {
    if (platformQuit_) return false;
    return step();
}

bool FrameDriver::step() {
    world_.input().beginFrame();
    if (!source_.pollEvents(world_)) {
        // A quit ends the frame before the hooks and the world step, and it is not counted.
        platformQuit_ = true;
        stopped_ = true;
        return false;
    }
    const std::int64_t frame = world_.time().frameCount + 1;
    if (before_) before_(world_, frame);
    const double dt = source_.frameDelta();
    world_.step(dt);
    if (audio_) audio_(dt);
    if (after_) after_(world_, frame);
    source_.endFrame(world_);
    ++frames_;
    // This frame still returns true; the stop takes effect at the next runFrame().
    if (quitPoll_ && quitPoll_()) stopped_ = true;
    return true;
}

void FrameDriver::run() {
    while (runFrame()) {
    }
}

void FrameDriver::shutdown() {
    if (quitSent_) return;
    quitSent_ = true;
    world_.sendQuit();
}

}  // namespace eng

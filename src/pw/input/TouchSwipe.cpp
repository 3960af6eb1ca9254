/*
 * Picks one touch per frame, measures its drag from a remembered origin and writes the result to
 * the four left stick controls. The origin is taken on the first live frame and kept until the
 * touch ends, so the deflection follows the whole drag, not the last movement.
 */
#include "pw/input/TouchSwipe.h"

#include <algorithm>
#include <cmath>

#include "engine/input.h"
#include "engine/world.h"
#include "pw/input/ControllerState.h"
#include "pw/input/InputManager.h"

namespace pw {

namespace {

void setStick(ControllerState& stick, eng::Vec2 deflection) {
    stick.set(ControllerControl::LeftStickLeft, -deflection.x);
    stick.set(ControllerControl::LeftStickRight, deflection.x);
    stick.set(ControllerControl::LeftStickDown, -deflection.y);
    stick.set(ControllerControl::LeftStickUp, deflection.y);
}

}  // namespace

void TouchSwipe::update() {
    read(world().input(), target_ ? *target_ : InputManager::controller());
}

void TouchSwipe::read(const eng::Input& input, ControllerState& stick) {
    const eng::Touch* touch = nullptr;
    // The lowest id wins, so the choice does not depend on the order of the list.
    for (const eng::Touch& t : input.touches())
        if (!touch || t.id < touch->id) touch = &t;
    const bool live = touch && touch->phase != eng::Touch::Phase::Ended &&
                      touch->phase != eng::Touch::Phase::Canceled;
    if (!live) {
        if (tracking_) setStick(stick, {});
        tracking_ = false;
        return;
    }
    if (!tracking_) {
        tracking_ = true;
        origin_ = touch->position;
    }
    const eng::Vec2 drag = touch->position - origin_;
    const float scale = std::max(sensitivity, 0.0f) / kReach;
    // Only the main axis, so a slanted drag is one swipe.
    eng::Vec2 deflection =
        std::fabs(drag.x) >= std::fabs(drag.y) ? eng::Vec2(drag.x, 0) : eng::Vec2(0, drag.y);
    // At sensitivity 2 a drag of 30 gives 30 x 2 / 40 = 1.5, clamped to 1.
    deflection = deflection * scale;
    deflection.x = std::clamp(deflection.x, -1.0f, 1.0f);
    deflection.y = std::clamp(deflection.y, -1.0f, 1.0f);
    setStick(stick, deflection);
}

}  // namespace pw

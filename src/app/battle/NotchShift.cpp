/*
 * Moves the object's rect down once at start; without a notch, an application service or a rect it
 * stays put and shift() remains 0.
 */
#include "app/battle/NotchShift.h"

#include "app/common/ConstantsApp.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace app {

void NotchShift::start() {
    if (!ConstantsApp::DeviceHasScreenNotch()) return;
    const auto* application = world().service<eng::Application>();
    eng::RectTransform* rect = gameObject().rectTransform();
    if (!application || !rect) return;
    shift_ = ConstantsApp::DEVICE_NOTCH_HEIGHT(*application);
    eng::Vec2 at = rect->anchoredPosition();
    // Relative to the current place, so a second run would add the shift again.
    rect->setAnchoredPosition({at.x, at.y - shift_});
}

}  // namespace app

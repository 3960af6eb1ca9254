/*
 * Polls the hub's state each frame, maps it to a message key and touches the banner only when that
 * key changes.
 */
#include "app/ui/ingame/MatchReconnectingOverlay.h"

#include "app/common/I18n.h"
#include "engine/game_object.h"
#include "engine/ui/label.h"
#include "engine/world.h"

namespace app {

const char* MatchReconnectingOverlay::MessageKey(NetworkHubState state) {
    switch (state) {
        case NetworkHubState::OtherReconnecting:
        case NetworkHubState::OtherRebuilding:
            return kOtherKey;
        case NetworkHubState::Reconnecting:
        case NetworkHubState::Rebuilding:
            return kSelfKey;
        default:
            return nullptr;
    }
}

void MatchReconnectingOverlay::start() {
    // shownKey_ starts null, so update() sees no change in a quiet state and would leave the panel
    // visible.
    if (panel) panel->setActive(false);
}

void MatchReconnectingOverlay::update() {
    const NetworkHub* hub = world().service<NetworkHub>();
    const char* key = hub ? MessageKey(hub->State) : nullptr;
    // Comparing pointers is enough: MessageKey returns one of two constants or null.
    if (key != shownKey_) show(key);
    if (shownKey_ && spinner) {
        eng::Transform& t = spinner->transform();
        // At 60 frames a second this is about 8.3 degrees a frame.
        t.setLocalRotation(t.localRotation() - world().time().deltaTime * kSpinDegreesPerSecond);
    }
}

void MatchReconnectingOverlay::show(const char* key) {
    shownKey_ = key;
    if (panel) panel->setActive(key != nullptr);
    if (key && message) message->setText(I18n::GetString(key));
}

}  // namespace app

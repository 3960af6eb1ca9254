// The banner over a running online match while a phone finds its way back:
// the other phone reconnecting or rebuilding its match from this one's
// snapshot ("reconnecting_other"), or this phone reconnecting or
// rebuilding ("reconnecting_self"). It follows the online hub's state each
// frame, with a turning spinner, and hides in every other state. It takes
// no touches: the match goes on under it as the hub decides.
#pragma once

#include "app/network/NetworkHub.h"
#include "engine/component.h"

namespace eng {
class GameObject;
class Label;
}  // namespace eng

namespace app {

class MatchReconnectingOverlay : public eng::Component {
public:
    static constexpr const char* kOtherKey = "reconnecting_other";
    static constexpr const char* kSelfKey = "reconnecting_self";
    static constexpr float kSpinDegreesPerSecond = 500;

    eng::GameObject* panel = nullptr;
    eng::Label* message = nullptr;
    eng::GameObject* spinner = nullptr;

    // The message key shown in a hub state; null when nothing shows.
    static const char* MessageKey(NetworkHubState state);

    void start() override;
    void update() override;
    bool shown() const { return shownKey_ != nullptr; }

private:
    void show(const char* key);

    const char* shownKey_ = nullptr;
};

}  // namespace app

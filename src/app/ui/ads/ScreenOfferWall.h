// The offer wall (OFFER_WALL_OPEN / OFFER_WALL_CLOSE): asks the ad network
// to show its wall and asks for the credits when the wall opens, when it
// closes and when the player leaves; the diamonds themselves arrive through
// the network's credited event, which the hub's root pays out. A wall that
// cannot be shown, or credits that cannot be fetched, close the screen
// after the analytics event. Sound is muted while it is open.
#pragma once

#include "engine/event.h"
#include "pw/screens/Screen.h"

namespace eng {
class GameObject;
}
namespace platform {
class Advertising;
struct AdError;
}  // namespace platform

namespace app {

class ScreenOfferWall : public pw::Screen {
public:
    eng::GameObject* clickWall = nullptr;
    eng::GameObject* trayGO = nullptr;

    void awake() override;
    void start() override;
    void onDestroy() override;
    void OnClickClose() override;

    static void registerType();

private:
    void requestCredits();
    void failed(const char* eventName, const platform::AdError& error);
    void closeOnce();

    platform::Advertising* ads_ = nullptr;
    eng::Subscriptions adEvents_;  // on the service's offer wall events
    bool closing_ = false;
};

}  // namespace app

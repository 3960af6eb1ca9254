// Reconnecting: the full screen that replaces a dropped match (its spinner
// turns while it is open, its button goes back to the hub once), and the
// banner over a running online match, which follows the hub's state.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/network/NetworkHub.h"
#include "app/ui/ingame/MatchReconnectingOverlay.h"
#include "app/ui/ingame/ScreenNetworkReconnecting.h"
#include "engine/game_object.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/scheduling/SchedulingManager.h"

namespace {

using app::FLOW;
using app::NetworkHubState;

class Reconnecting : public ::testing::Test {
protected:
    Reconnecting() {
        // The reconnecting screen's spin runs as a timer of this manager, and spinTimerRuns()
        // reads its list, so it has to exist before a screen is opened.
        world.createObject("Scheduler")->addComponent<pw::scheduling::SchedulingManager>();
        flows = app::ConstantsEvent::eventFlow.subscribe(
            [this](FLOW f, app::GameStateEnum) { raised.push_back(f); });
    }
    ~Reconnecting() override { flows.reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step(1.0 / 60);
    }
    app::ScreenNetworkReconnecting* openScreen() {
        eng::GameObject* object = world.createUIObject("NetworkReconnecting");
        // Activated only once the spinner is attached, because opening the screen starts the timer
        // that turns it.
        object->setActive(false);
        auto* screen = object->addComponent<app::ScreenNetworkReconnecting>();
        screen->spinner = world.createUIObject("Spinner", object);
        object->setActive(true);
        return screen;
    }
    // Looks the timer up by its ID, so it cannot tell which screen a running spin belongs to.
    static bool spinTimerRuns() {
        auto& timers = pw::scheduling::SchedulingManager::Instance()->Timers();
        return std::any_of(timers.begin(), timers.end(), [](const auto& t) {
            return t->ID == app::ScreenNetworkReconnecting::TIMER_KEY_SPIN;
        });
    }

    eng::World world;
    std::vector<FLOW> raised;
    eng::Subscription flows;
};

TEST_F(Reconnecting, SpinnerTurnsWhileTheScreenIsOpen) {
    app::ScreenNetworkReconnecting* screen = openScreen();
    // 31 frames are about 0.52 s, or 258 degrees at full speed; one frame lost to starting up
    // gives 250. The tolerance of 20 allows for a little over two frames. The sign is dropped
    // because the direction of the turn does not matter.
    frames(31);
    const float turned = screen->spinner->transform().localRotation();
    // 500 degrees a second for about half a second, past the timer's 3 s too.
    EXPECT_NEAR(std::fabs(turned), 250.0f, 20.0f);
    frames(200);
    // After 231 frames, about 3.85 s, the angle should be near 1925 degrees. A spin that ended
    // with its first 3 s would stop at 1500, so passing that shows it goes on. The angle must add
    // up without wrapping at 360.
    EXPECT_GT(std::fabs(screen->spinner->transform().localRotation()), 1500.0f);
    world.destroy(&screen->gameObject());
    frames(1);
    EXPECT_FALSE(spinTimerRuns()) << "the spin outlived the screen";
}

// The first tap raises the hub flow and stops the spin; the second must do nothing, or the hub
// would be opened twice.
TEST_F(Reconnecting, ReturnToHubGoesOnce) {
    app::ScreenNetworkReconnecting* screen = openScreen();
    frames(2);
    screen->OnClickReturnToHub();
    screen->OnClickReturnToHub();
    EXPECT_EQ(raised, std::vector<FLOW>{FLOW::MAIN_HUB_OPEN});
    EXPECT_FALSE(spinTimerRuns());
}

TEST_F(Reconnecting, PrimedOrLockedScreenIgnoresTheButton) {
    app::ScreenNetworkReconnecting* primed = openScreen();
    frames(2);
    primed->PrimeToClose();
    primed->OnClickReturnToHub();
    // Checked before the second screen opens, since that screen's spin uses the same ID.
    EXPECT_FALSE(spinTimerRuns());
    app::ScreenNetworkReconnecting* locked = openScreen();
    // Locked right after opening, with no frame in between: the lock must hold from the moment it
    // is set.
    locked->LockInput();
    locked->OnClickReturnToHub();
    EXPECT_TRUE(raised.empty());
}

struct ReconnectingBannerCase {
    NetworkHubState state;
    const char* key;  // null: hidden
};

// The test writes the hub's state directly, so no connection is needed, and checks whether the
// banner shows and whom its text names. The two lost states and Idle hide it, because nothing is
// being reconnected then.
TEST_F(Reconnecting, BannerFollowsTheHubState) {
    auto* hub = world.createObject("NetworkHub")->addComponent<app::NetworkHub>();
    eng::GameObject* holder = world.createUIObject("Reconnecting");
    holder->setActive(false);
    auto* banner = holder->addComponent<app::MatchReconnectingOverlay>();
    banner->panel = world.createUIObject("Banner", holder);
    banner->message = world.createUIObject("Message", banner->panel)->addComponent<eng::Label>();
    banner->spinner = world.createUIObject("Spinner", banner->panel);
    holder->setActive(true);
    frames(1);
    EXPECT_FALSE(banner->panel->activeSelf()) << "shown before the hub said anything";

    // The order matters: the states that show the banner are followed by ones that hide it, so
    // both changes are tested. The other player's trouble and the local player's have separate
    // texts.
    const ReconnectingBannerCase cases[] = {
        {NetworkHubState::BothConnected, nullptr},
        {NetworkHubState::OtherReconnecting, app::MatchReconnectingOverlay::kOtherKey},
        {NetworkHubState::OtherRebuilding, app::MatchReconnectingOverlay::kOtherKey},
        {NetworkHubState::BothConnected, nullptr},
        {NetworkHubState::Reconnecting, app::MatchReconnectingOverlay::kSelfKey},
        {NetworkHubState::Rebuilding, app::MatchReconnectingOverlay::kSelfKey},
        {NetworkHubState::OtherDisconnected, nullptr},
        {NetworkHubState::Disconnected, nullptr},
        {NetworkHubState::Idle, nullptr},
    };
    for (const ReconnectingBannerCase& c : cases) {
        hub->State = c.state;
        frames(2);
        const int state = static_cast<int>(c.state);
        EXPECT_EQ(banner->panel->activeSelf(), c.key != nullptr) << state;
        // The text is checked only while the banner shows; what a hidden one holds does not
        // matter.
        if (c.key) {
            EXPECT_EQ(banner->message->text(), app::I18n::GetString(c.key)) << state;
        }
    }
    // The table ends with the banner hidden, so it is shown again before the spinner is measured.
    // Half a second must turn it by more than 100 degrees, in either direction.
    hub->State = NetworkHubState::OtherReconnecting;
    frames(30);
    EXPECT_GT(std::fabs(banner->spinner->transform().localRotation()), 100.0f);
}

// The message and spinner are left unset on purpose: with no hub the banner must hide its panel
// and run its frames without needing either of them.
TEST_F(Reconnecting, BannerStaysHiddenWithoutAHub) {
    auto* banner =
        world.createUIObject("Reconnecting")->addComponent<app::MatchReconnectingOverlay>();
    banner->panel = world.createUIObject("Banner", &banner->gameObject());
    frames(3);
    EXPECT_FALSE(banner->panel->activeSelf());
}

}  // namespace

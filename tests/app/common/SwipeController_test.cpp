/*
 * Feeds pointer input into a whole FlowWorld and records the swipe actions that come out of the
 * static pw::InputManager event. Input goes in at w.world.input(), the swipe control on the
 * application object turns it into actions while frames run, and the fixture's listener stores
 * them in swipes. A completed swipe gives a down edge followed by an up edge.
 */
#include "app/common/SwipeController.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/data/Database.h"
#include "app/shell/FlowWorld.h"
#include "engine/input.h"
#include "pw/input/InputManager.h"

namespace {

using app::FLOW;
using pw::INPUT_TYPE;
using Edges = std::vector<std::pair<INPUT_TYPE, bool>>;

class SwipeControllerTest : public ::testing::Test {
protected:
    SwipeControllerTest() {
        app::Database::PlayerData()->setIsFirstPlay(false);
        pw::InputManager::inputEvent().add([this](INPUT_TYPE type, bool down) {
            // The range test relies on the swipe values lying next to each other in INPUT_TYPE,
            // from SWIPE_LEFT to SWIPE_DOWN.
            if (type >= INPUT_TYPE::SWIPE_LEFT && type <= INPUT_TYPE::SWIPE_DOWN)
                swipes.emplace_back(type, down);
        });
    }
    // The event is static and its listener captures this, so it must go before the fixture's
    // members do. clear() drops every listener, not just this one.
    ~SwipeControllerTest() override { pw::InputManager::inputEvent().clear(); }

    // A finger put down, dragged by `by` and lifted, a few frames each.
    void drag(eng::Vec2 by) {
        // A drag of {-200, 0} runs from {400, 600} to {200, 600}. The release happens at the end
        // point, so lifting adds no movement.
        const eng::Vec2 from{400, 600};
        w.world.input().pointerButton(eng::MouseButton::Left, true, from);
        w.frames(2);
        w.world.input().pointerMove(from + by);
        w.frames(2);
        w.world.input().pointerButton(eng::MouseButton::Left, false, from + by);
        w.frames(2);
    }

    test::FlowWorld w;
    Edges swipes;
};

TEST_F(SwipeControllerTest, TheApplicationObjectCarriesTheSwipeControl) {
    ASSERT_NE(w.main->swipeController, nullptr);
    EXPECT_EQ(&w.main->swipeController->gameObject(), &w.main->gameObject());
}

TEST_F(SwipeControllerTest, ATouchSwipeOnTheHubArrivesAsASwipeAction) {
    w.perform(FLOW::MAIN_HUB_OPEN);
    ASSERT_TRUE(w.contentScenes().count("hub"));
    drag({-200, 0});
    EXPECT_EQ(swipes, (Edges{{INPUT_TYPE::SWIPE_LEFT, true}, {INPUT_TYPE::SWIPE_LEFT, false}}));
    swipes.clear();
    // A positive y is an upward swipe, so y grows towards the top.
    drag({0, 200});
    EXPECT_EQ(swipes, (Edges{{INPUT_TYPE::SWIPE_UP, true}, {INPUT_TYPE::SWIPE_UP, false}}));
}

TEST_F(SwipeControllerTest, TheMatchStartTunesTheScenesOwnSwipeControl) {
    w.perform(FLOW::MAIN_HUB_OPEN);
    w.perform(FLOW::HUB_TO_MATCHMAKING);
    // The -1 also differs from what the match start should set, so the last check cannot pass on a
    // value left from before.
    w.main->swipeController->sensitivity = -1;  // no swipes until the match sets it
    drag({-200, 0});
    EXPECT_TRUE(swipes.empty());
    w.perform(FLOW::MATCHMAKING_TO_GAMEPLAY, 2);
    EXPECT_EQ(w.main->swipeController->sensitivity,
              app::Database::RemoteSettingsData()->SwipeSensitivity());
}

}  // namespace

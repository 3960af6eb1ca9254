// The avatar's tray on the shipped rig: what it takes, what it refuses, and
// the serve that empties it at the customer's bite.
#include "app/avatar/PlayerSpine.h"

#include <gtest/gtest.h>

#include "../battle/StageRigs.h"
#include "app/battle/CustomerSpine.h"
#include "engine/game_object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/world.h"

namespace {

using app::TileType;

// Puts an avatar and a customer on the same rig and runs one frame, so that both have started
// before a test plays anything on them.
class PlayerSpineTest : public ::testing::Test {
protected:
    PlayerSpineTest() {
        avatar = world.createUIObject("Avatar")->addComponent<app::PlayerSpine>();
        avatar->SetSkeletonData(stage_test::figureRig());
        customer = world.createUIObject("Customer")->addComponent<app::CustomerSpine>();
        customer->SetSkeletonData(stage_test::figureRig());
        world.step(1.0 / 60);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step(1.0 / 60);
    }
    eng::World world;
    app::PlayerSpine* avatar = nullptr;
    app::CustomerSpine* customer = nullptr;
};

TEST_F(PlayerSpineTest, TheTrayTakesFourDifferentFoodsInARow) {
    EXPECT_FALSE(avatar->SetFoodAttachment(TileType::TileMeat)) << "before PrepServeStart";
    avatar->PrepServeStart();
    struct Case {
        TileType type;
        bool placed;
        int count;
    };
    // The cases run in order on one tray. A food is refused only when it repeats the one before
    // it: dairy fails as second but is taken again as fourth. The special tile shows no food, so
    // it returns false, yet it raises the count from 2 to 3.
    const Case cases[] = {{TileType::TileDairy, true, 1},
                          {TileType::TileDairy, false, 1},  // a repeat is not counted
                          {TileType::TileMeat, true, 2},
                          {TileType::TileSpecialNoMatch, false, 3},  // takes a place
                          {TileType::TileSpecialNoMatch, false, 3},
                          {TileType::TileDairy, true, 4},
                          {TileType::TileVeg, false, 4}};  // full
    for (const Case& c : cases) {
        EXPECT_EQ(avatar->SetFoodAttachment(c.type), c.placed) << static_cast<int>(c.type);
        EXPECT_EQ(avatar->NumFoodOnPlate(), c.count);
    }
    avatar->ClearFoodAttachments();
    // Dairy was the last food placed and the tray was full, so taking it now proves that clearing
    // forgets both the count and the last food.
    EXPECT_TRUE(avatar->SetFoodAttachment(TileType::TileDairy));
}

TEST_F(PlayerSpineTest, AServeEmptiesTheTrayAtTheBiteAndRunsItsActionOnce) {
    // PlayServeCustomerStart also opens the tray, so no PrepServeStart is needed here.
    // PlayServeCustomer closes it at once, before the bite has come.
    avatar->PlayServeCustomerStart();
    EXPECT_TRUE(avatar->FlagServing());
    EXPECT_TRUE(avatar->SetFoodAttachment(TileType::TileGrain));
    int done = 0;
    avatar->PlayServeCustomer(
        customer, [&] { ++done; }, 2);
    EXPECT_FALSE(avatar->SetFoodAttachment(TileType::TileMeat)) << "no food while serving";
    // Twenty frames are a third of a second, enough for the bite to pass at this speed. The
    // counter would show a second call of the action.
    frames(20);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(avatar->NumFoodOnPlate(), 0);
    EXPECT_FALSE(avatar->FlagServing());
    EXPECT_FLOAT_EQ(avatar->SkeletonAnim()->timeScale, 1) << "back to speed after the serve";
}

// The blink runs on track 1, apart from the body's animation, so each change of mood has to stop
// or start it explicitly.
TEST_F(PlayerSpineTest, CheerStopsTheBlinkAndIdleRestartsIt) {
    avatar->PlayWinCheer();
    EXPECT_EQ(avatar->SkeletonAnim()->state().getCurrent(1), nullptr);
    avatar->PlayPlayerIdle();
    ASSERT_NE(avatar->SkeletonAnim()->state().getCurrent(1), nullptr);
    EXPECT_EQ(avatar->SkeletonAnim()->state().getCurrent(1)->animationName(), "blink");
}

}  // namespace

/*
 * Follows the likes meter at two points where others drive it. A board check that finds no match
 * goes either to the meter or to the view, depending on whether hearts are being destroyed. In a
 * match put together by hand, scoring only leaves a gain waiting; a separate update call per side
 * starts the fill, and frames must pass before its end is announced.
 */
#include "app/battle/LikeMeter.h"

#include <gtest/gtest.h>

#include "app/match/MatchContext.h"

#include "../grid/BoardFixture.h"

namespace board_test {
namespace {

class LikeMeterHandOverTest : public BoardFixture {};

TEST_F(LikeMeterHandOverTest, ANothingFoundCheckGoesToTheHeartsWhileTheyAreDestroyed) {
    setRows({"DMG", "GVD", "DMG"});
    auto* meter = world.createObject("LikeMeter")->addComponent<app::LikeMeter>();
    context.likes.set(meter);
    float score = 0;
    // The same fruitless check runs once with the flag on and once with it off. Each counter ends
    // at 1, so a check reaches one receiver and not both.
    for (bool destroying : {true, false}) {
        meter->setDestroyingHearts(destroying);
        board->CheckMatchesOnCells({{1, 1}}, score, false, true, nullptr, true);
    }
    EXPECT_EQ(meter->endGameIdleChecks(), 1);
    EXPECT_EQ(view.idleChecks, 1);
}

}  // namespace
}  // namespace board_test

namespace {

// Likes scored wait for their heart: the side fills when the stage says a
// heart has reached it, and its end is announced.
TEST(LikeMeterFillTest, AHeartReachingTheBarFillsItAndItsEndIsAnnounced) {
    eng::World world;
    app::MatchContext context(world);
    context.Attach();
    app::PlayerManager manager;
    manager.setMatch(&context);
    auto local = std::make_shared<app::Player>(true);
    auto other = std::make_shared<app::Player>(false);
    manager.InitializePlayers(local, other, 3);
    auto* meter = world.createObject("LikeMeter")->addComponent<app::LikeMeter>();
    meter->Initialize();
    int finished = 0;
    auto id = app::LikeMeter::OnLikeMeterFillFinish.subscribe([&] { ++finished; });
    other->Score().Add(40);
    // The local player scores half of the win threshold, which is the 0.5 expected below; a
    // threshold of zero is replaced by 1 so that there is still something to add.
    const float threshold = manager.GetWinThreshold() > 0 ? manager.GetWinThreshold() : 1;
    local->Score().Add(threshold / 2);
    EXPECT_FALSE(meter->IsFilling()) << "scoring alone moves no side";
    EXPECT_NEAR(meter->PercentageBarToFillLocal(), 0.5f, 1e-4f) << "the gain still to show";
    meter->RemotePlayerUpdateFillBar();  // the other's heart lands
    EXPECT_TRUE(meter->IsFilling());
    for (int i = 0; i < 40; ++i)
        world.step(1.0 / 60);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(meter->IsFilling());
    // The other side's fill has ended, yet the local gain is still waiting: the sides move
    // independently.
    EXPECT_NEAR(meter->PercentageBarToFillLocal(), 0.5f, 1e-4f);
    meter->LocalPlayerUpdateFillBar();
    for (int i = 0; i < 40; ++i)
        world.step(1.0 / 60);
    EXPECT_EQ(finished, 2);
    EXPECT_FLOAT_EQ(meter->PercentageBarToFillLocal(), 0);
    // Players that go first leave the meter nothing to unhook.
    manager.InitializePlayers(nullptr, nullptr, 3);
    local.reset();
    other.reset();
    // Ends the subscription while the counter it refers to still exists.
    id.reset();
    world.destroyImmediate(&meter->gameObject());
}

}  // namespace

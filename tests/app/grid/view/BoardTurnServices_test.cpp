// The board's default turn services reach the match's battle stage: the
// front customer is served by the turn owner's side, and food still flying
// holds the like meter.
#include "app/grid/view/BoardTurnServices.h"

#include <gtest/gtest.h>

#include "app/battle/BattleManager.h"
#include "app/match/MatchContext.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace {

class CountingStage : public app::BattleManager {
public:
    void ServeCustomer(bool isLocalTurnOwner) override { served.push_back(isLocalTurnOwner); }
    bool WaitingToFeedCustomers() const override { return flying; }
    std::vector<bool> served;
    bool flying = false;
};

TEST(BoardTurnServicesDefaults, ServingAndFlyingFoodAreTheBattleStages) {
    eng::World world;
    app::BoardTurnServices turns(&world);
    turns.ServeCustomer(true);  // no stage: nothing happens
    EXPECT_FALSE(turns.WaitingToFeedCustomers());

    auto* stage = world.createObject("Battle")->addComponent<CountingStage>();
    app::MatchContext match(world);
    match.Attach();
    match.stage.set(stage);
    turns.ServeCustomer(true);
    turns.ServeCustomer(false);
    EXPECT_EQ(stage->served, (std::vector<bool>{true, false}));
    stage->flying = true;
    EXPECT_TRUE(turns.WaitingToFeedCustomers());
}

}  // namespace

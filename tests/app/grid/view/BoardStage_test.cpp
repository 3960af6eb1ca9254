// The board finds the battle stage in its world's running match: the
// stage the match holds, only while it lives, and only a stage that serves
// the board.
#include "app/grid/view/BoardStage.h"

#include <gtest/gtest.h>

#include "app/battle/BattleManager.h"
#include "app/common/ShellStandIn.h"
#include "app/match/MatchContext.h"
#include "app/match/MatchStage.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace {

// A stage the match waits on that knows nothing of the board.
class MatchOnlyStage : public app::InitializedStandIn, public app::MatchStage {
public:
    bool ServingCustomers() const override { return false; }
    bool ReadyForAIAction() const override { return true; }
    bool LikesFilling() const override { return false; }
    float TurnChangeTween() const override { return 0.5f; }
};

TEST(BoardStageLookup, TheMatchsStageServesTheBoardWhileItLives) {
    eng::World world;
    EXPECT_EQ(app::BoardStage::In(world), nullptr) << "no match";

    app::MatchContext match(world);
    match.Attach();
    EXPECT_EQ(app::BoardStage::In(world), nullptr) << "a match without a stage";

    match.stage.set(world.createObject("Other")->addComponent<MatchOnlyStage>());
    EXPECT_EQ(app::BoardStage::In(world), nullptr) << "a stage that does not serve the board";

    eng::GameObject* object = world.createObject("Battle");
    auto* battle = object->addComponent<app::BattleManager>();
    match.stage.set(battle);
    EXPECT_EQ(app::BoardStage::In(world), static_cast<app::BoardStage*>(battle));

    world.destroyImmediate(object);
    EXPECT_EQ(app::BoardStage::In(world), nullptr) << "the stage has gone";
}

}  // namespace

// A recipe's animation finds the battle stage in its world's running match,
// and shakes the stage's background through the board view's scene: with
// either missing nothing shakes.
#include "app/recipes/RecipeStage.h"

#include <gtest/gtest.h>

#include "app/battle/BattleManager.h"
#include "app/grid/view/BoardScene.h"
#include "app/grid/view/BoardViewFixture.h"
#include "app/recipes/RecipeHooks.h"
#include "engine/component.h"
#include "engine/game_object.h"

namespace {

// Stands in for the board's scene and keeps the last target and duration plus a count, so a test
// can tell a shake that did not happen from one with the wrong target.
class RecordingBoardScene : public eng::Component, public app::BoardScene {
public:
    void Screenshake(eng::Transform* target, float duration, float, float) override {
        shaken = target;
        seconds = duration;
        ++shakes;
    }
    void PlayEndStinger() override {}
    eng::Transform* shaken = nullptr;
    float seconds = 0;
    int shakes = 0;
};

TEST(RecipeStageLookup, TheBackgroundShakesThroughTheBoardsSceneWithTheStagesBackground) {
    test::BoardView b;
    app::RecipeContext context;
    // The defaults are filled in once, before any stage exists. The same hook works later in the
    // test, so it must look up the stage and the scene when it is called.
    context.fillDefaults(&b.world);
    auto* scene = b.world.createObject("Scene")->addComponent<RecordingBoardScene>();
    b.view->SetScene(scene);
    context.stage.shakeBackground(1, 2, 3);
    EXPECT_EQ(scene->shakes, 0) << "no stage";
    EXPECT_EQ(app::RecipeStage::In(b.world), nullptr);

    auto* battle = b.world.createObject("Battle")->addComponent<app::BattleManager>();
    battle->Initialize();
    // Until this line the world has a scene but no stage. Setting the battle here is what makes
    // the lookup succeed.
    b.context.stage.set(battle);
    // The cast converts to the base type first, so the two pointers are compared as the same kind
    // of address.
    EXPECT_EQ(app::RecipeStage::In(b.world), static_cast<app::RecipeStage*>(battle));
    ASSERT_NE(battle->BackgroundParent(), nullptr);
    context.stage.shakeBackground(0.5f, 2, 3);
    EXPECT_EQ(scene->shakes, 1);
    EXPECT_EQ(scene->shaken, battle->BackgroundParent());
    EXPECT_FLOAT_EQ(scene->seconds, 0.5f);

    // The stage is still set here, so the unchanged count is due to the scene alone.
    b.view->SetScene(static_cast<RecordingBoardScene*>(nullptr));
    context.stage.shakeBackground(0.5f, 2, 3);
    EXPECT_EQ(scene->shakes, 1) << "a board without a scene does not shake";
}

}  // namespace

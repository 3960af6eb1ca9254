// The gameplay scene's content: the controllers of every kind, the likes
// meter only between two players, and the board with the kind's model and
// view on the match canvas; woken with a chosen level, the two-player board
// is built from it on the first frame.
#include "app/states/GameplayScene.h"

#include <gtest/gtest.h>

#include "../data/RecordFixture.h"
#include "app/battle/BattleManager.h"
#include "app/battle/LikeMeter.h"
#include "app/battle/TurnTimer.h"
#include "app/grid/VirtualGridKinds.h"
#include "app/grid/view/VisualGrid1P.h"
#include "app/grid/view/VisualGridPvp.h"
#include "app/grid/view/VisualGridTutorial.h"
#include "app/match/LevelManager.h"
#include "app/recipes/RecipeManager.h"
#include "engine/game_object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/skeleton_graphic.h"

namespace {

using app::GameplayBoardKind;

// Describes what one kind of board should produce. The two function pointers test the concrete
// classes behind the base pointers in the returned parts.
struct KindCase {
    GameplayBoardKind kind;
    bool twoSided;
    bool (*modelIs)(const app::VirtualGrid*);
    bool (*viewIs)(const app::VisualGrid*);
};

// A null pointer gives false here as well, so a missing board view fails the expectation instead
// of crashing.
template <class T, class B>
bool is(const B* b) {
    return dynamic_cast<const T*>(b) != nullptr;
}

class GameplaySceneTest : public test::RecordFixture {};

TEST_F(GameplaySceneTest, EachKindGetsItsControllersAndBoard) {
    const KindCase cases[] = {
        {GameplayBoardKind::SinglePlayer, false, is<app::VirtualGrid1P>, is<app::VisualGrid1P>},
        {GameplayBoardKind::TwoPlayer, true, is<app::VirtualGridPvp>, is<app::VisualGridPvp>},
        {GameplayBoardKind::Tutorial, true, is<app::VirtualGridTutorial>,
         is<app::VisualGridTutorial>},
    };
    for (const KindCase& c : cases) {
        eng::GameObject* root = world.createObject("Root");
        // Kept inactive, so the parts can be examined as they were assembled, before anything on
        // them wakes.
        root->setActive(false);
        const app::GameplaySceneParts parts = app::BuildGameplayScene(world, root, c.kind);
        EXPECT_NE(parts.recipeManager, nullptr);
        EXPECT_NE(parts.battleManager, nullptr);
        EXPECT_NE(parts.turnTimer, nullptr);
        // The tutorial counts as two-sided as well, so only the single-player scene goes without a
        // like meter.
        EXPECT_EQ(parts.likeMeter != nullptr, c.twoSided);
        ASSERT_NE(parts.matchCanvas, nullptr);
        EXPECT_NE(parts.matchCanvas->getComponent<eng::Canvas>(), nullptr);
        ASSERT_NE(parts.board, nullptr);
        EXPECT_TRUE(c.modelIs(parts.board));
        EXPECT_TRUE(c.viewIs(parts.boardView));
        // Model and view sit on one object, whose parent is the match canvas.
        EXPECT_EQ(&parts.board->gameObject(), &parts.boardView->gameObject());
        EXPECT_EQ(parts.board->gameObject().transform().parent(), &parts.matchCanvas->transform());
        EXPECT_EQ(parts.board->gameObject().rectTransform()->sizeDelta(), app::kGameplayBoardSize);
        EXPECT_EQ(parts.boardView->MatchCanvas(), &parts.matchCanvas->transform());
        // Each kind starts from an empty scene, so parts of the previous one can't be mistaken for
        // its own.
        world.destroyImmediate(root);
    }
}

TEST_F(GameplaySceneTest, TwoPlayerBoardIsBuiltFromTheChosenLevel) {
    auto* levels = world.createObject("Levels")->addComponent<app::LevelManager>();
    auto level = std::make_shared<app::Grid::LevelData>();
    // The 6 and 5 are the board's width and height, which are read back from the view at the end.
    level->LevelCreatorSetAllData(0, 0, 500, 1.0f, {}, 6, 5, {}, {}, 0, 0, 0, 0, {}, {});
    // The level goes into kingdom 0, which has to be the saved kingdom of this fixture for the
    // board view to choose it.
    levels->setKingdomLevels(0, {level});

    eng::GameObject* root = world.createObject("Root");
    root->setActive(false);
    const app::GameplaySceneParts parts =
        app::BuildGameplayScene(world, root, GameplayBoardKind::TwoPlayer);
    // The level is chosen as the root wakes, so the level manager must have its levels by now.
    root->setActive(true);
    ASSERT_NE(levels->CurrentLevelData(), nullptr) << "the board view chose the saved kingdom's";
    // The view takes its model and level data during this first step, which is why they are
    // checked only afterwards.
    world.step(1.0 / 60);
    EXPECT_EQ(parts.boardView->virtualGrid(), parts.board);
    ASSERT_NE(parts.boardView->levelData(), nullptr);
    EXPECT_EQ(parts.boardView->levelData()->Width(), 6);
    EXPECT_EQ(parts.boardView->levelData()->Height(), 5);
}

// A firing recipe is drawn: its tint, shared background, animations and
// captions all sit under the match canvas once the manager has woken (they
// used to hang off the manager's own object, where nothing draws them).
TEST_F(GameplaySceneTest, RecipeFiringPartsAreDrawnOnTheMatchCanvas) {
    eng::GameObject* root = world.createObject("Root");
    root->setActive(false);
    const app::GameplaySceneParts parts =
        app::BuildGameplayScene(world, root, GameplayBoardKind::TwoPlayer);
    root->setActive(true);
    app::RecipeManager& recipes = *parts.recipeManager;
    // Climbs from the object through its parents until it meets the match canvas. A null object,
    // or a chain that ends without the canvas, gives false.
    auto onCanvas = [&](const eng::GameObject* object) {
        for (const eng::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
            if (&t->gameObject() == parts.matchCanvas) return true;
        return false;
    };
    ASSERT_NE(recipes.screenTintImage, nullptr);
    EXPECT_TRUE(onCanvas(&recipes.screenTintImage->gameObject()));
    EXPECT_TRUE(onCanvas(recipes.recipeAnimationCanvas));
    ASSERT_NE(recipes.recipeBGSkeletonAnim, nullptr);
    EXPECT_TRUE(onCanvas(&recipes.recipeBGSkeletonAnim->gameObject()));
    // The skeleton needs this component beside it on the same object; sitting under the canvas
    // isn't enough for this check.
    EXPECT_NE(recipes.recipeBGSkeletonAnim->gameObject().getComponent<eng::SkeletonGraphic>(),
              nullptr);
    for (const eng::Label* caption : {recipes.nameLabel, recipes.effectTextLabel}) {
        ASSERT_NE(caption, nullptr);
        EXPECT_TRUE(onCanvas(&caption->gameObject()));
    }
    // The tint covers the screen.
    const eng::RectTransform* tint = recipes.screenTintImage->gameObject().rectTransform();
    // Anchors from (0, 0) to (1, 1) tie the tint to opposite corners of its parent, so it
    // stretches along with it.
    EXPECT_EQ(tint->anchorMin(), (eng::Vec2{0, 0}));
    EXPECT_EQ(tint->anchorMax(), (eng::Vec2{1, 1}));
}

}  // namespace

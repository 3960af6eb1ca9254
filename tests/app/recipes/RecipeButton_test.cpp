/*
 * Checks the recipe button from the outside: its look in each state, where it stands and slides as
 * turns change, which frame animation plays, and what a click does. Each test creates recipes
 * through the fixture and reaches the button through the recipe, since the two work as a pair: the
 * recipe sets the state and the button shows it and passes clicks back. Mode and turn owner are
 * fixture fields that a test sets before the step that reads them.
 */
#include "app/recipes/RecipeButton.h"

#include "app/common/ConstantsEvent.h"
#include "app/recipes/RecipeFixture.h"
#include "engine/game_object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace recipes_test {
namespace {

using app::RecipeState;
using app::TileType;

class RecipeButtonTest : public RecipeFixture {
public:
    RecipeButtonTest() { initialize(); }
    // The position relative to the anchor, which is what sliding changes; OnScreenPosition is the
    // resting place it is compared with.
    static eng::Vec2 at(app::RecipeButton* b) { return b->rectTransform()->anchoredPosition(); }
    static bool shown(eng::Component* c) { return c->gameObject().activeSelf(); }
    static bool shown(eng::GameObject* g) { return g->activeSelf(); }
};

TEST_F(RecipeButtonTest, LookPerStateByModeAndTurn) {
    struct Case {
        bool single, localTurn;
        RecipeState state;
        bool interactable, shadow, bar;
        float alpha, y;
    };
    // In a match the button can be pressed only when ready on the local turn, and the bar shows
    // until it is ready. In single player it can be pressed in every row, even when spent, and has
    // no bar. Ready means full alpha and y -20; the other states mean half alpha and y -50.
    const Case cases[] = {
        {false, true, RecipeState::NotReady, false, false, true, 0.5f, -50},
        {false, true, RecipeState::Ready, true, true, false, 1, -20},
        {false, false, RecipeState::Ready, false, true, false, 1, -20},  // stays as it was
        {false, true, RecipeState::Used, false, false, true, 0.5f, -50},
        {true, true, RecipeState::NotReady, true, false, false, 0.5f, -50},
        {true, true, RecipeState::Used, true, false, false, 0.5f, -50},
        {true, false, RecipeState::Ready, true, true, false, 1, -20},
    };
    for (const Case& c : cases) {
        singlePlayer = c.single;
        turnOwner = c.localTurn ? &local : &other;
        app::RecipePtr recipe = create(local, 0, 1);
        app::RecipeButton* button = recipe->RecipeButton();
        // Starts from off, so an expected true proves that SetState switched it on. For a ready
        // recipe on the other player's turn, the expected false is this value left alone.
        button->Button()->setInteractable(false);
        button->SetState(c.state);
        const std::string label = std::string(app::RecipeStateName(c.state)) +
                                  (c.single ? " single" : " pvp") + (c.localTurn ? " local" : "");
        EXPECT_EQ(button->Button()->interactable(), c.interactable) << label;
        EXPECT_EQ(shown(button->shadow), c.shadow) << label;
        EXPECT_EQ(shown(button->FillBar()), c.bar) << label;
        EXPECT_FLOAT_EQ(button->RecipeImage()->alpha(), c.alpha) << label;
        EXPECT_FLOAT_EQ(at(button).y, c.y) << label;
    }
}

TEST_F(RecipeButtonTest, PlacementFollowsTheTurnOwnerSide) {
    turnOwner = nullptr;  // before the first turn
    app::RecipePtr mine = create(local, 0, 1, 1);
    app::RecipePtr theirs = create(other, 0, 1, 1);
    // Canvas 1080 wide, buttons 220: local slots run right from -210, the
    // other's run left from 210, 280 apart.
    EXPECT_FLOAT_EQ(mine->RecipeButton()->OnScreenPosition().x, 70);
    // With no turn owner the local button waits 1000 to the left, at -930, while the other
    // player's button already stands at its resting place.
    EXPECT_FLOAT_EQ(at(mine->RecipeButton()).x, 70 - 1000);
    EXPECT_FLOAT_EQ(theirs->RecipeButton()->OnScreenPosition().x, -70);
    EXPECT_FLOAT_EQ(at(theirs->RecipeButton()).x, -70);

    // At an aspect ratio of 0.7 the spacing is 235 instead of 280, so slot 1 rests at 25. The hook
    // is replaced before create because the new button has to be placed with it.
    manager->Context().match.aspectRatio = [] { return 0.7f; };
    app::RecipePtr tablet = create(local, 0, 1, 1);
    EXPECT_FLOAT_EQ(tablet->RecipeButton()->OnScreenPosition().x, -210 + 235);
}

TEST_F(RecipeButtonTest, ATurnChangeSlidesBothSides) {
    turnOwner = &other;
    app::RecipePtr mine = create(local, 0, 1, 0);
    app::RecipePtr theirs = create(other, 0, 1, 0);
    eng::Event<bool> transition;
    manager->Context().match.playerTransition = &transition;
    frame();  // the buttons subscribe on their first frame
    const float myX = mine->RecipeButton()->OnScreenPosition().x;
    const float theirX = theirs->RecipeButton()->OnScreenPosition().x;
    ASSERT_FLOAT_EQ(at(mine->RecipeButton()).x, myX - 1000);
    transition.raise(false);  // the other player's turn ends
    // 0.6 s is long enough for both slides to end: the local button comes in from the left and the
    // other one leaves 1000 to the right.
    frames(0.6f);
    EXPECT_FLOAT_EQ(at(mine->RecipeButton()).x, myX);
    EXPECT_FLOAT_EQ(at(theirs->RecipeButton()).x, theirX + 1000);
    // The event is a local that the buttons have subscribed to. The context drops its pointer, the
    // buttons are destroyed, and the frame lets that destruction happen while the event still
    // exists.
    manager->Context().match.playerTransition = nullptr;
    for (auto* b : {mine->RecipeButton(), theirs->RecipeButton()})
        world.destroy(&b->gameObject());
    frame();
}

TEST_F(RecipeButtonTest, ChargeAnimationEndsAFifthOfASecondAfterTheLastTile) {
    app::RecipePtr recipe = create(local, 0, 1);
    app::RecipeButton* button = recipe->RecipeButton();
    frame();
    // The tiles arrive 0.1 s apart, and the charge animation has to hold through all of them
    // without falling back to idle.
    for (int i = 0; i < 4; ++i) {
        button->PlayCollectAnimationFX();
        frames(0.1f);
        EXPECT_EQ(button->FrameAnimation(), "recipe_frame_charge");
    }
    // The last tile came 0.1 s before this, so the two checks fall 0.35 s and 0.45 s after it:
    // still charging at the first, idle at the second.
    frames(0.25f);
    EXPECT_EQ(button->FrameAnimation(), "recipe_frame_charge");
    frames(0.1f);
    EXPECT_EQ(button->FrameAnimation(), "recipe_frame_idle");

    button->SetState(RecipeState::Ready);
    // Collecting on a ready button must not replace the ready-in animation with the charge one.
    button->PlayCollectAnimationFX();
    EXPECT_EQ(button->FrameAnimation(), "recipe_frame_ready_in_p1");
    frames(0.6f);
    EXPECT_EQ(button->FrameAnimation(), "recipe_frame_ready_idle_p1");
    button->PlayFireAnimationFX();
    frames(0.7f);
    EXPECT_EQ(button->FrameAnimation(), "recipe_frame_idle");
}

TEST_F(RecipeButtonTest, SinglePlayerSpentRecipeOpensTheRefillPromptAndAFreshOneFires) {
    singlePlayer = true;
    std::vector<app::FLOW> flows;
    // The event is shared beyond this test and the callback writes to a local vector, so the
    // subscription is reset at the end.
    auto id = app::ConstantsEvent::eventFlow.subscribe(
        [&](app::FLOW flow, app::GameStateEnum) { flows.push_back(flow); });
    app::RecipePtr recipe = create(local, 0, 1, 2, 1);
    ASSERT_EQ(recipe->State(), RecipeState::NotReady);
    recipe->Enable();
    ASSERT_EQ(recipe->State(), RecipeState::Ready);
    // A fresh click fires the recipe: it costs a move, leaving 2, and takes the single use down to
    // 0.
    recipe->RecipeButton()->Button()->onClick.raise();
    EXPECT_EQ(local.moves, 2);
    EXPECT_EQ(recipe->NumSinglePlayerUses(), 0);
    // The rest of the firing is played by hand, so that the recipe is spent before the next click.
    recipe->TriggerRecipeEffects();
    recipe->SetState(RecipeState::Used);
    EXPECT_TRUE(shown(recipe->RecipeButton()->UnlockWithDiamdondsGraphic));
    // A click on a spent recipe costs no move. It raises the refill flow and leaves the slot, 2
    // here, in a static where the prompt can find it.
    recipe->RecipeButton()->Button()->onClick.raise();
    EXPECT_EQ(local.moves, 2);
    ASSERT_EQ(flows.size(), 1u);
    EXPECT_EQ(flows[0], app::FLOW::RECIPE_SPENT_OPEN);
    EXPECT_EQ(app::RecipeButton::RefillRecipeSlot, 2);

    recipe->Recharge();  // a bought refill
    EXPECT_FALSE(shown(recipe->RecipeButton()->UnlockWithDiamdondsGraphic));
    EXPECT_EQ(recipe->State(), RecipeState::Ready);
    // The refill makes the recipe ready without adding a use, so this firing takes the count from
    // 0 to -1.
    recipe->RecipeButton()->Button()->onClick.raise();
    EXPECT_EQ(local.moves, 1);
    EXPECT_EQ(recipe->NumSinglePlayerUses(), -1);
    recipe->TriggerRecipeEffects();
    // The same call made the fresh recipe ready earlier; with the uses gone it must leave it not
    // ready.
    recipe->Enable();
    EXPECT_EQ(recipe->State(), RecipeState::NotReady);
    id.reset();
}

TEST_F(RecipeButtonTest, FillBarColourAndFrameSkinFollowTheRecipe) {
    records.emplace(3, makeRecord(3, 0, 4));
    app::RecipePtr veg = create(local, 3, 3);
    app::RecipeButton* button = veg->RecipeButton();
    // Only the balance of the channels is checked, so the exact shade of green may change.
    const eng::Color green = button->FillImage()->color();
    EXPECT_GT(green.g, green.r);
    EXPECT_EQ(button->ButtonSkeletonGraphic()->skeleton().skin()->name(), "frame_t3");
    EXPECT_EQ(button->TimerName(), "player_recipe_frame_charge_3");
    // The recipe's level is now 1 but the name still ends in 3, so the number is the record's id.
    // The prefix tells the two sides apart, which keeps their timers separate for the same recipe.
    app::RecipePtr theirs = create(other, 3, 1);
    EXPECT_EQ(theirs->RecipeButton()->TimerName(), "opponent_recipe_frame_charge_3");
}

}  // namespace
}  // namespace recipes_test

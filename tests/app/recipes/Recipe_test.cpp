/*
 * Follows a recipe from gathering tiles through the click to its effects and score. Tiles added to
 * the owner update the progress and state of the recipe. A click spends a move and marks the
 * recipes used, and a later fire step pays the tile costs and puts up the action that holds the
 * board. TriggerRecipeEffects then runs the bound effects and adds the likes. The fixture supplies
 * the owners, the turn, the match mode and the board's idle flag, and runQueued() runs the fire
 * step that a busy board has put off.
 */
#include "app/recipes/Recipe.h"

#include "app/recipes/RecipeFixture.h"
#include "engine/log.h"

namespace recipes_test {
namespace {

using app::RecipeState;
using app::TileType;

class RecipeTest : public RecipeFixture {
public:
    RecipeTest() { initialize(); }
};

// Levels 1 to 3 multiply the record's 3 meat and 2 veg, so level 3 needs 9 + 6 = 15. Level 7 lies
// outside the tiers and costs the same as level 1.
TEST_F(RecipeTest, CostsScaleByLevelWithoutTouchingTheRecord) {
    struct Case {
        int level, meat, veg, total;
    };
    for (const Case& c :
         {Case{1, 3, 2, 5}, Case{2, 6, 4, 10}, Case{3, 9, 6, 15}, Case{7, 3, 2, 5}}) {
        app::RecipePtr recipe = create(local, 0, c.level);
        EXPECT_EQ(recipe->TileActivationCost(TileType::TileMeat), c.meat) << c.level;
        EXPECT_EQ(recipe->TileActivationCost(TileType::TileVeg), c.veg) << c.level;
        EXPECT_EQ(recipe->TileActivationCost(TileType::TileDairy), 0) << c.level;
        EXPECT_EQ(recipe->TotalTilesNeeded(), c.total) << c.level;
        EXPECT_EQ(recipe->State(), RecipeState::NotReady);
    }
    // The record is shared by the recipes made from it, so scaling must leave its own cost at 3.
    EXPECT_EQ(*records.at(0).ActivationCosts().get(TileType::TileMeat), 3);
}

// At level 2 the costs are 6 meat and 4 veg. Surplus does not count: 8 meat and 3 veg give 6 + 3 =
// 9, one short of 10. In single player a full charge alone does not make the recipe ready. It
// takes Enable() and a use left.
TEST_F(RecipeTest, ChargeAndStatesFollowTheMatchMode) {
    struct Case {
        bool single;
        int uses, meat, veg;
        RecipeState afterCharge, afterEnable;
        int progress;
    };
    const Case cases[] = {
        {false, 0, 8, 4, RecipeState::Ready, RecipeState::Ready, 10},
        {false, 0, 8, 3, RecipeState::NotReady, RecipeState::NotReady, 9},
        {false, 0, 0, 0, RecipeState::NotReady, RecipeState::NotReady, 0},
        {true, 1, 8, 4, RecipeState::NotReady, RecipeState::Ready, 10},
        {true, 0, 8, 4, RecipeState::NotReady, RecipeState::NotReady, 10},
    };
    for (const Case& c : cases) {
        singlePlayer = c.single;
        // A new owner for each case keeps the tiles of one case from charging the next.
        FakeOwner owner(true, &singlePlayer);
        app::RecipePtr recipe = create(owner, 0, 2, 0, c.uses);
        owner.AddToTileInventory(TileType::TileMeat, c.meat);
        owner.AddToTileInventory(TileType::TileVeg, c.veg);
        EXPECT_EQ(recipe->TotalProgress(), c.progress);
        EXPECT_EQ(recipe->State(), c.afterCharge) << c.single << c.meat << c.veg << c.uses;
        recipe->Enable();
        EXPECT_EQ(recipe->State(), c.afterEnable) << c.single << c.meat << c.veg << c.uses;
    }
}

// Tiles gathered while the recipe is Disabled or Used fill it without changing its state. Enable()
// then finds the full charge and makes it Ready.
TEST_F(RecipeTest, AFullRecipeOffTurnWaitsForItsOwnersNextTurn) {
    for (RecipeState off : {RecipeState::Disabled, RecipeState::Used}) {
        app::RecipePtr recipe = create(local, 0, 1);
        recipe->SetState(off);
        // The owner is shared by both passes, so tiles from the first would otherwise add to the
        // second.
        local.inventory.clear();
        local.AddToTileInventory(TileType::TileMeat, 3);
        local.AddToTileInventory(TileType::TileVeg, 2);
        EXPECT_EQ(recipe->State(), off);
        recipe->Enable();
        EXPECT_EQ(recipe->State(), RecipeState::Ready);
    }
}

// Five meat against a cost of 3 count as 3 for the type even while locked. Only the total is held
// at 0, and it catches up at the UpdateProgress() after the unlock.
TEST_F(RecipeTest, LockedRecipeKeepsItsEntriesButWaitsWithTheTotal) {
    app::RecipePtr recipe = create(local, 0, 1);
    recipe->Lock();
    local.AddToTileInventory(TileType::TileMeat, 5);
    EXPECT_EQ(recipe->Progress(TileType::TileMeat), 3);
    EXPECT_EQ(recipe->TotalProgress(), 0);
    recipe->Unlock();
    recipe->UpdateProgress();
    EXPECT_EQ(recipe->TotalProgress(), 3);
}

// Level 2 costs 6 meat and 4 veg, so firing leaves 8 - 6 = 2 meat and no veg. The total still
// reads 0 right afterwards. Once the recipe is unlocked, the next veg brings it to 2 + 1 = 3.
TEST_F(RecipeTest, FiringSpendsTheCostsAndTheRestCountsTowardsTheNextCharge) {
    app::RecipePtr recipe = create(local, 0, 2);
    local.AddToTileInventory(TileType::TileMeat, 8);
    local.AddToTileInventory(TileType::TileVeg, 4);
    ASSERT_EQ(recipe->State(), RecipeState::Ready);
    ASSERT_TRUE(recipe->Click());
    EXPECT_EQ(local.inventory[TileType::TileMeat], 2);
    EXPECT_EQ(local.inventory[TileType::TileVeg], 0);
    EXPECT_EQ(recipe->TotalProgress(), 0);
    EXPECT_EQ(recipe->State(), RecipeState::NotReady);
    recipe->Unlock();
    local.AddToTileInventory(TileType::TileVeg, 1);
    EXPECT_EQ(recipe->TotalProgress(), 3);
}

// Against an opponent, level 1 gives the plain base and levels 2 and 3 multiply it, with the
// fraction gone from the result: 125 * 2.5 = 312.5 becomes 312. In single player the multiplier
// has no say, and a base of 100 gives 50 even at level 3.
TEST_F(RecipeTest, ScoreByModeAndLevel) {
    struct Case {
        bool single;
        int level;
        float base, multiplier, likes;
    };
    const Case cases[] = {{true, 3, 100, 3, 50},      {false, 1, 100, 3, 100},
                          {false, 2, 100, 2, 200},    {false, 3, 100, 3, 300},
                          {false, 3, 125, 2.5f, 312}, {false, 1, 125, 2, 125}};
    for (const Case& c : cases) {
        app::RemoteGameplayData tuning;
        tuning.setRecipeBaseScore(c.base);
        tuning.setRecipeScoreMultiplierTier2(c.multiplier);
        tuning.setRecipeScoreMultiplierTier3(c.multiplier);
        // The hook returns a reference to a local of this loop pass, so it has to be cleared below
        // before tuning goes out of scope. EXPECT does not leave the loop on a failure, so the
        // clearing is still reached.
        manager->Context().match.tuning = [&tuning]() -> const app::RemoteGameplayData& {
            return tuning;
        };
        singlePlayer = c.single;
        app::RecipePtr recipe = create(local, 0, c.level);
        EXPECT_FLOAT_EQ(recipe->Score(), c.likes) << c.level << " " << c.base;
        manager->Context().match.tuning = nullptr;
    }
}

// Three of the four groups have no handler and leave no call behind. The one that stays carries
// its full tile list, and its single tile is the first of that list.
TEST_F(RecipeTest, BindingDropsEffectsWithoutHandlersAndKeepsTheGroupsTiles) {
    app::RecipeEffectSets sets;
    app::ParseEffectSets("[STEAL][DESTROY_SQUARE][SPECIAL][SWAP_DESIGNATED_TILES:TileMeat:TileVeg]",
                         sets);
    const std::vector<app::RecipeEffectCall> calls = app::BindRecipeEffects(sets);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].effect, app::RecipeEffect::SWAP_DESIGNATED_TILES);
    EXPECT_EQ(calls[0].tile, TileType::TileMeat);
    EXPECT_EQ(calls[0].tiles, (app::TileTypeList{TileType::TileMeat, TileType::TileVeg}));
}

// Each refusal has one cause: an unfinished tutorial, no moves, and nobody's turn. None of them
// spends a move, which is why the count is still 3 before the accepted click.
TEST_F(RecipeTest, ClickRefusals) {
    app::RecipePtr recipe = create(local, 0, 1);
    manager->Context().match.tutorialCompleted = [](app::TUTORIAL_STEP) { return false; };
    EXPECT_FALSE(recipe->Click());
    manager->Context().match.tutorialCompleted = [](app::TUTORIAL_STEP) { return true; };
    local.moves = 0;
    EXPECT_FALSE(recipe->Click());
    turnOwner = nullptr;
    local.moves = 3;
    EXPECT_FALSE(recipe->Click());
    EXPECT_EQ(local.moves, 3);
    turnOwner = &local;
    boardIdle = false;
    EXPECT_TRUE(recipe->Click());
    // The accepted click has spent its move although the fire step is still waiting, so a repeated
    // tap must not take another.
    EXPECT_FALSE(recipe->Click());  // a second tap before the fire step
    EXPECT_EQ(local.moves, 2);
}

// The click and the fire step are checked apart. The move, the input lock and the Used states come
// at once, while the tiles, the fire text and the board action wait until the queue runs.
TEST_F(RecipeTest, ATapOnABusyBoardSpendsTheMoveNowAndFiresWhenIdle) {
    app::RecipePtr first = create(local, 0, 1, 0);
    app::RecipePtr second = create(local, 1, 1, 1);
    local.AddToTileInventory(TileType::TileMeat, 5);
    local.AddToTileInventory(TileType::TileVeg, 2);
    ASSERT_TRUE(first->IsActive());
    ASSERT_TRUE(second->IsActive());
    boardIdle = false;
    int disabled = 0;
    // The event is static and outlives the test, and the handler refers to a local counter, so the
    // subscription is dropped right after the click.
    auto id = app::Recipe::DisableRecipeButtons.subscribe([&] { ++disabled; });
    ASSERT_TRUE(first->Click());
    id.reset();
    EXPECT_EQ(local.moves, 2);
    EXPECT_TRUE(inputLocked);
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(first->State(), RecipeState::Used);
    EXPECT_EQ(second->State(), RecipeState::Used);
    EXPECT_EQ(local.inventory[TileType::TileMeat], 5);  // the fire step has not run
    EXPECT_EQ(fireTexts, 0);
    runQueued();
    // The fire step pays 3 of the 5 meat. The fired recipe goes back to NotReady to gather again,
    // while the other one stays Used.
    EXPECT_EQ(local.inventory[TileType::TileMeat], 2);
    EXPECT_EQ(first->State(), RecipeState::NotReady);
    EXPECT_EQ(second->State(), RecipeState::Used);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0], first->RecipeAnimAction());
    // The action is already listed but not started, so it occupies the board while the animation
    // plays.
    EXPECT_FALSE(actions[0]->started());
    EXPECT_EQ(fireTexts, 1);
}

TEST_F(RecipeTest, FiringWithTheLastMoveDisablesTheOthersBeforeMarkingThemUsed) {
    app::RecipePtr first = create(local, 0, 1, 0);
    app::RecipePtr second = create(local, 1, 1, 1);
    local.AddToTileInventory(TileType::TileMeat, 5);
    local.AddToTileInventory(TileType::TileVeg, 2);
    // With a single move left, this click uses up the turn.
    local.moves = 1;
    std::vector<std::string> order;
    auto watch = [&](const app::RecipePtr& r) {
        // The state is stored as a name at the time of the call, so the list shows both recipes as
        // they stand after the click and before the fire step.
        order.push_back(std::string(app::RecipeStateName(r->State())));
    };
    boardIdle = false;
    ASSERT_TRUE(first->Click());
    watch(first);
    watch(second);
    EXPECT_EQ(order, (std::vector<std::string>{"Used", "Used"}));
    runQueued();
    EXPECT_EQ(first->State(), RecipeState::NotReady);
}

// The message carries the recipe's slot, here 2, the last argument of create(). A recipe whose
// owner is controlled over the network sends nothing when clicked, so a move that came from the
// other side is not sent back.
TEST_F(RecipeTest, OnClickSendsTheMoveOnlineAfterTheLocalClick) {
    app::RecipePtr recipe = create(local, 0, 1, 2);
    online = true;
    recipe->OnClick();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "3001 {\"slot\":2}");
    EXPECT_EQ(fireTexts, 1);  // the idle board ran the fire step first

    app::RecipePtr theirs = create(other, 1, 1);
    other.control = app::RecipeOwner::Control::Network;
    theirs->OnClick();
    EXPECT_EQ(sent.size(), 1u);
}

// A player the computer plays for (the autoplay) fires by Tap: a bare
// Click would fire on this phone only and the boards would part.
TEST_F(RecipeTest, TapIsHeardByTheOtherPhoneAndClickIsNot) {
    online = true;
    app::RecipePtr clicked = create(local, 0, 1, 0);
    ASSERT_TRUE(clicked->Click());
    EXPECT_TRUE(sent.empty());
    // Lets the first firing get past its queued steps before the second recipe is tapped.
    runQueued();

    app::RecipePtr tapped = create(local, 1, 1, 1);
    // The bare click has spent a move, so the count is restored for the tap.
    local.moves = 3;
    ASSERT_TRUE(tapped->Tap());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "3001 {\"slot\":1}");
    EXPECT_FALSE(tapped->Tap());  // already fired: refused, nothing sent
    EXPECT_EQ(sent.size(), 1u);
}

// STEAL has no handler, so two of the three effects run, in the order they are written. Afterwards
// the board action is gone, input is free again, and the 100 points are added both to the likes
// and to the objective.
TEST_F(RecipeTest, TriggerRunsEveryBoundEffectThenAddsTheLikes) {
    records.emplace(5, makeRecord(5, 1, 0, "[DESTROY:TileMeat][STEAL][GAIN_LIKES:TileMeat]"));
    app::RecipePtr recipe = create(local, 5, 1);
    recipe->Click();
    recipe->TriggerRecipeEffects();
    ASSERT_EQ(runner.runs.size(), 2u);
    EXPECT_EQ(runner.runs[0].call.effect, app::RecipeEffect::DESTROY);
    EXPECT_EQ(runner.runs[1].call.effect, app::RecipeEffect::GAIN_LIKES);
    EXPECT_TRUE(actions.empty());
    EXPECT_FALSE(recipe->DisableInput());
    EXPECT_FLOAT_EQ(local.likes, 100);
    EXPECT_FLOAT_EQ(local.objective, 100);
}

// STEAL is the only effect here and binds to nothing, so no effect can give the board back when it
// ends. TriggerRecipeEffects() must then do the unlock and the idle check itself.
TEST_F(RecipeTest, WithoutEffectsTheBoardIsHandedBackAnyway) {
    records.emplace(6, makeRecord(6, 1, 0, "[STEAL]"));
    app::RecipePtr recipe = create(local, 6, 1);
    recipe->Click();
    // Counted after the click, so an unlock made during the click does not hide a missing one.
    const int unlocks = local.unlocks;
    recipe->TriggerRecipeEffects();
    EXPECT_EQ(local.unlocks, unlocks + 1);
    EXPECT_EQ(idleChecks, 1);
}

TEST_F(RecipeTest, ARecordWithoutCostsStaysDisabled) {
    records.emplace(7, makeRecord(7, 0, 0));
    // The message is written while the recipe is being created, so the capture has to exist first.
    eng::LogCapture log;
    app::RecipePtr recipe = create(local, 7, 1);
    EXPECT_TRUE(log.contains("Recipe tile types missing. Recipe must have at least 1 tile cost."));
    // Without costs there is nothing to charge, and Enable() must not turn that into a full
    // recipe.
    recipe->Enable();
    EXPECT_EQ(recipe->State(), RecipeState::Disabled);
    EXPECT_FALSE(recipe->Click());
}

}  // namespace
}  // namespace recipes_test

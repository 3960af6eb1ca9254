/*
 * Plays a recipe's firing animation against a fixture whose stage hooks only record what they are
 * told. A test creates a recipe, clicks it, advances time with frames() and then looks at the
 * effects that ran, the actions still holding the board and the recorded hook calls. Time matters
 * throughout: the effect event, the bites and the end of the play each set off something
 * different. The background skeleton belongs to the manager, so its slots and tracks are read
 * there and not from the recipe's own spine.
 */
#include "app/recipes/RecipeSpine.h"

#include "app/common/I18n.h"
#include "app/recipes/RecipeFixture.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace recipes_test {
namespace {

using app::TileType;

class RecipeSpineTest : public RecipeFixture {
public:
    // The hooks are replaced before initialize(), so the set-up already sees the recording
    // versions. They capture this and write into the vectors below, which the tests read after
    // letting frames pass.
    RecipeSpineTest() {
        app::RecipeStageHooks& stage = manager->Context().stage;
        stage.frontCustomerEat = [this](float speed, std::function<void(int)> eaten) {
            eatSpeeds.push_back(speed);
            // The 42 is the customer number handed back by the eating, and it is the value the
            // bite test later expects in hearts.
            eaten(42);  // the eating ends at once here
            return true;
        };
        stage.moveHeartToBar = [this](int customer, bool) { hearts.push_back(customer); };
        stage.moveCustomersInLine = [this](bool, float speed, bool recipe) {
            lineMoves.push_back(recipe);
            lineSpeeds.push_back(speed);
        };
        stage.shakeBackground = [this](float, float magnitude, float) {
            shakes.push_back(magnitude);
        };
        initialize();
    }
    // A missing slot and a slot without an attachment both give an empty string, so comparing with
    // a picture name fails in either case without a null access.
    std::string slot(const std::string& name) {
        const eng::Slot* s = manager->recipeBGSkeletonAnim->skeleton().findSlot(name);
        return s && s->getAttachment() ? s->getAttachment()->name : "";
    }

    std::vector<float> eatSpeeds, lineSpeeds, shakes;
    std::vector<int> hearts;
    std::vector<bool> lineMoves;
};

TEST_F(RecipeSpineTest, TheAnimationsEndStartsTheEffectsExactlyOnce) {
    app::RecipePtr recipe = create(local, 0, 1);
    ASSERT_TRUE(recipe->Click());
    app::RecipeSpine* spine = recipe->Spine();
    ASSERT_NE(spine, nullptr);
    EXPECT_TRUE(spine->Playing());
    frames(1.0f);
    // One second is already past the effect event at 0.8 s, yet nothing has run: the board effects
    // wait for the end of the animation, not for that event.
    EXPECT_TRUE(runner.runs.empty());
    EXPECT_EQ(actions.size(), 1u);  // the placeholder keeps the board busy
    frames(3.0f);
    ASSERT_EQ(runner.runs.size(), 1u);
    EXPECT_TRUE(actions.empty());
    // A second completion of the same play finds nothing to run.
    eng::TrackEntry* entry = spine->SkeletonAnim()->state().getCurrent(0);
    ASSERT_NE(entry, nullptr);
    spine->OnRecipeAnimationComplete(*entry);
    frames(1.0f);
    EXPECT_EQ(runner.runs.size(), 1u);
    EXPECT_FALSE(spine->Playing());
}

TEST_F(RecipeSpineTest, ATierWithoutAnimationStillRunsTheEffects) {
    // A busy board holds back the fire step of the click, so the one run counted below comes from
    // the direct call with tier 7.
    boardIdle = false;
    app::RecipePtr recipe = create(local, 0, 1);
    ASSERT_TRUE(recipe->Click());
    eng::LogCapture log;
    recipe->Spine()->PlayRecipeAnimation(7, recipe);
    frames(0.5f);
    EXPECT_EQ(runner.runs.size(), 1u);
    EXPECT_TRUE(log.containsPart("No tier 7 animation"));
}

// A tier 1 play has two bites. Both move the line, the first with the recipe flag true and the
// last with false, which gives {true, false}. The heart moves once, for customer 42, and not at
// all in single player.
TEST_F(RecipeSpineTest, BitesServeTheLineAndOnlyTheLastMovesTheHeart) {
    for (bool single : {false, true}) {
        singlePlayer = single;
        // The vectors live as long as the fixture. Those compared as whole lists must be emptied
        // for the second pass, while the others are read through back().
        hearts.clear();
        lineMoves.clear();
        app::RecipePtr recipe = create(local, 0, 1);
        recipe->Enable();
        ASSERT_TRUE(recipe->Click()) << single;
        frames(4.0f);
        EXPECT_EQ(eatSpeeds.back(), 3.0f);
        EXPECT_EQ(lineMoves, (std::vector<bool>{true, false})) << single;
        EXPECT_EQ(lineSpeeds.back(), 0.25f);
        EXPECT_EQ(hearts, single ? std::vector<int>{} : std::vector<int>{42});
        EXPECT_EQ(shakes.back(), 7.0f);
        EXPECT_EQ(recipe->Spine()->Bites(), 2);
        // The click spent a move, so the count is put back for the next pass.
        local.moves = 3;
    }
}

// The arguments 1 and 2 are the recipe's id and level, and the label must show the text built from
// the same pair. The check falls between the effect event and the end of the play, while both
// skeletons still run at 0.8 of their speed.
TEST_F(RecipeSpineTest, TheEffectEventShowsTheTextsAndSlowsBothSkeletons) {
    app::RecipePtr recipe = create(local, 1, 2);
    ASSERT_TRUE(recipe->Click());
    frames(1.0f);  // past the stand-in's effect event at 0.8 s
    EXPECT_EQ(manager->effectTextLabel->text(), app::RecipeEffectText(1, 2, false));
    EXPECT_EQ(manager->NameLabelFont(), manager->meatFont);
    EXPECT_FLOAT_EQ(recipe->Spine()->SkeletonAnim()->timeScale, 0.8f);
    EXPECT_FLOAT_EQ(manager->recipeBGSkeletonAnim->timeScale, 0.8f);
    frames(0.5f);  // the screen brightens as the dish flies off
    EXPECT_FLOAT_EQ(manager->screenTintImage->alpha(), 0);
}

// The tier 3 background has one T1 slot, two T2 slots and three T3 slots, each with a top and a
// bottom half. With two types the halves of a slot always differ: where the top is meat the bottom
// is lettuce, and the other way round.
TEST_F(RecipeSpineTest, BackgroundLayersTakeTheFoodTypes) {
    app::RecipePtr recipe = create(local, 0, 3);
    app::RecipeSpine* spine = recipe->Spine();
    spine->SetAndPlayBGTypeAnimations({TileType::TileMeat, TileType::TileVeg}, 3);
    const char* top[] = {"tile_meat", "tile_lettuce", "tile_lettuce",
                         "tile_meat", "tile_meat",    "tile_lettuce"};
    const char* bottom[] = {"tile_lettuce", "tile_meat",    "tile_meat",
                            "tile_lettuce", "tile_lettuce", "tile_meat"};
    const char* slots[] = {"T1", "T2_1", "T2_2", "T3_1", "T3_2", "T3_3"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(slot(std::string("ingredient_") + slots[i] + "_swap_top"), top[i]) << slots[i];
        EXPECT_EQ(slot(std::string("ingredient_") + slots[i] + "_swap_bottom"), bottom[i])
            << slots[i];
    }
    eng::AnimationState& bg = manager->recipeBGSkeletonAnim->state();
    // Track 1 carries the top layer and track 2 the bottom one. Meat, the first type, gives red on
    // top, and veg, the second, gives green below.
    EXPECT_EQ(bg.getCurrent(1)->animationName(), "BG_top_red");
    EXPECT_EQ(bg.getCurrent(2)->animationName(), "BG_bottom_green");

    // A single type has no partner, so it fills both halves of the slot.
    spine->SetAndPlayBGTypeAnimations({TileType::TileCandy}, 1);
    EXPECT_EQ(slot("ingredient_T1_swap_top"), "tile_candy");
    EXPECT_EQ(slot("ingredient_T1_swap_bottom"), "tile_candy");
    spine->SetAndPlayBGTypeAnimations({TileType::TileDairy, TileType::TileGrain, TileType::TileVeg},
                                      3);
    // With three types the third one, veg, appears in the T3 slots: on top in T3_2 and at the
    // bottom in T3_3.
    EXPECT_EQ(slot("ingredient_T3_2_swap_top"), "tile_lettuce");
    EXPECT_EQ(slot("ingredient_T3_3_swap_bottom"), "tile_lettuce");

    eng::LogCapture log;
    // An empty list and a type without a picture are both reported in the log, each with its own
    // message.
    spine->SetAndPlayBGTypeAnimations({}, 1);
    spine->SetAndPlayBGTypeAnimations({TileType::TileBlank}, 1);
    EXPECT_TRUE(log.contains(
        "[RecipeSpine](SetAndPlayBGTypeAnimations) Recipe can not have empty tile type "
        "requirements."));
    EXPECT_TRUE(log.contains("[RecipeSpine](SetAndPlayBGTypeAnimations) Unhandled TileType enum."));
}

// Expected texts are built through the same I18n lookups, so the test holds in any language.
// Recipe 1 has a count of 6 at level 2 but none at level 5, while recipe 3 still gives 5 at level
// 9. Recipe 2 puts its verb where the others put the number, and the unknown id 21 gives an empty
// text.
TEST(RecipeEffectText, LevelsOutsideTheTiersKeepTheVerbAlone) {
    EXPECT_EQ(app::RecipeEffectText(1, 5, false), app::I18n::GetString("recipe_destroy"));
    EXPECT_EQ(app::RecipeEffectText(1, 2, false),
              app::I18n::GetString("recipe_destroy") + " " +
                  app::I18n::GetStringFormat("recipe_tiles", 6));
    EXPECT_EQ(app::RecipeEffectText(2, 1, true),
              app::I18n::GetStringFormat("recipe_tiles", app::I18n::GetString("recipe_convert")));
    EXPECT_EQ(app::RecipeEffectText(3, 9, false),
              app::I18n::GetString("recipe_change") + " " +
                  app::I18n::GetStringFormat("recipe_tiles", 5));
    EXPECT_EQ(app::RecipeEffectText(21, 1, false), "");
    // A tier has one bite more than its number, so tier 3 gives 4 and tier 0 still gives 1.
    EXPECT_EQ(app::RecipeSpine::BitesPerTier(3), 4);
    EXPECT_EQ(app::RecipeSpine::BitesPerTier(0), 1);
}

}  // namespace
}  // namespace recipes_test

// Firing through Click on a real board model: the local tap and the other
// phone's recipe move reach the same board.
#include <gtest/gtest.h>

#include "app/match/AIRecipeChoice.h"
#include "app/recipes/RecipeEffectFixture.h"
#include "pw/random/Random.h"

namespace recipes_test {
namespace {

class RecipeFiringTest : public RecipeEffectFixture {
public:
    // Fires a heavy tier from a fixed board and seed and returns the hash
    // of the settled board.
    std::uint64_t fireAndSettle(bool received) {
        pw::Random::setSeed(app::LevelActions::RANDOM_SESSION_ID, kSeed);
        setRows({"DMGVCD", "MGVCDM", "GVCDMG", "VCDMGV", "CDMGVC", "DMGVCD"});
        setSpecial({2, 2}, app::SpecialTileType::Vertical);
        owner->setMoveActionsAvailable(3);
        owner->setControlType(received ? app::RecipeOwner::Control::Network
                                       : app::RecipeOwner::Control::Manual);
        // The receiving phone has not finished its own tutorial.
        context->match.tutorialCompleted = [received](app::TUTORIAL_STEP) { return !received; };
        context->match.tutorialStep = [] { return app::TUTORIAL_STEP::SELECT_TRUCK; };
        context->board.spawnFireText = [] {
            pw::Random::randomInt(0, 9, app::LevelActions::RANDOM_SESSION_ID);
        };
        makeRecipe(7, 3, "[VERTICAL_WIPE][CONVERSION:TileVeg][SWAP_RANDOM:TileMeat]");
        EXPECT_TRUE(recipe->Click());
        settle();
        EXPECT_TRUE(playing().empty());
        EXPECT_FALSE(board->HasGridActions());
        return board->StateHash();
    }
};

TEST_F(RecipeFiringTest, AFiredRecipeAndTheReceivedMoveReachTheSameBoard) {
    const std::uint64_t fired = fireAndSettle(false);
    makeBoard();
    const std::uint64_t received = fireAndSettle(true);
    EXPECT_EQ(fired, received);
}

TEST_F(RecipeFiringTest, ALocalTapStillWaitsForTheTutorialInTwoPlayerPlay) {
    setRows({"DMG"});
    context->match.tutorialCompleted = [](app::TUTORIAL_STEP) { return false; };
    makeRecipe(19, 1, "[HORIZONTAL_WIPE]");
    EXPECT_FALSE(recipe->Click());
    EXPECT_EQ(owner->MoveActionsAvailable(), 3);
}

TEST(RecipeChoiceTest, AComputerRecipeThatRefusesIsNotCountedAsFired) {
    const std::vector<app::AIRecipeChoice::Candidate> ready = {
        {7, nullptr, [] { return false; }},
    };
    EXPECT_FALSE(app::AIRecipeChoice::UseRecipeIfPossible(ready, 2, 1.0f, [] { return 0.0f; }));
    const std::vector<app::AIRecipeChoice::Candidate> fires = {
        {7, nullptr, [] { return true; }},
    };
    EXPECT_TRUE(app::AIRecipeChoice::UseRecipeIfPossible(fires, 2, 1.0f, [] { return 0.0f; }));
}

}  // namespace
}  // namespace recipes_test

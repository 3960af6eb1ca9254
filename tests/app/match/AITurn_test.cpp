// The computer's turn routine and its recipe choice, driven through hooks in
// a headless world.
#include "app/match/AITurn.h"

#include <gtest/gtest.h>

#include "app/match/AIRecipeChoice.h"
#include "app/match/PlayerProfileAI.h"
#include "engine/world.h"
#include "pw/random/Random.h"

namespace {

using app::AIRecipeChoice;
using app::AITurn;
using app::PlayerProfileAI;

// An empty component, there only to carry the routine.
struct Host : eng::Component {};

class AITurnTest : public ::testing::Test {
protected:
    AITurnTest() {
        pw::Random::resetForTests(21);
        PlayerProfileAI::resetForTests();
        host = world.createObject("Gameplay")->addComponent<Host>();
        // Only three hooks are filled in; the others stay unset unless a test sets them, so the
        // routine has to run without them.
        hooks.movesLeft = [this] { return moves; };
        hooks.boardReady = [this] { return ready; };
        hooks.executeSwap = [this](float) {
            ++swaps;
            --moves;
            return true;
        };
    }
    // The AI profile is static, so it is reset here as well as in the constructor, or a skill or
    // wait time would leak into the next test.
    ~AITurnTest() override { PlayerProfileAI::resetForTests(); }
    // Frames until the routine ends (at most limit), -1 when it did not.
    int run(int limit = 2000) {
        eng::RoutineHandle handle = host->startRoutine(AITurn::Run(hooks));
        for (int i = 1; i <= limit; ++i) {
            // Looked at before each step, so a return of i means i - 1 frames were stepped; a
            // routine ending on the very last step is caught after the loop.
            if (!handle.running()) return i;
            world.step(1.0 / 60);
        }
        return handle.running() ? -1 : limit;
    }

    eng::World world;
    Host* host = nullptr;
    app::AITurnHooks hooks;
    int moves = 3;
    bool ready = true;
    int swaps = 0;
};

TEST_F(AITurnTest, PlaysEveryMoveThenEnds) {
    PlayerProfileAI::setBaseSkill(1);
    const int frames = run();
    EXPECT_GT(frames, 0);
    EXPECT_EQ(swaps, 3);
    // Three waits of at least 0.25 s each.
    EXPECT_GE(frames, 45);
}

TEST_F(AITurnTest, WaitsForTheBoardAndStopsWhenTheTurnPasses) {
    ready = false;
    bool owner = true;
    hooks.isTurnOwner = [&] { return owner; };
    eng::RoutineHandle handle = host->startRoutine(AITurn::Run(hooks));
    // 300 frames are 5 s, long enough for a routine that ignored the busy board to have swapped.
    for (int i = 0; i < 300; ++i)
        world.step(1.0 / 60);
    EXPECT_EQ(swaps, 0);
    EXPECT_TRUE(handle.running());
    // The turn is lost and the board freed between two frames, so the routine must look at the
    // owner again after its wait and not swap at once.
    owner = false;
    ready = true;
    for (int i = 0; i < 5; ++i)
        world.step(1.0 / 60);
    EXPECT_FALSE(handle.running());
    EXPECT_EQ(swaps, 0);
}

TEST_F(AITurnTest, ABoardWithoutSwapsPassesTheMoves) {
    int passed = 0;
    hooks.executeSwap = [](float) { return false; };
    // The failing swap spends nothing, so the loop can only end because passing lowers the count:
    // three refusals, three passes.
    hooks.passMove = [&] {
        ++passed;
        --moves;
    };
    EXPECT_GT(run(), 0);
    EXPECT_EQ(passed, 3);
}

TEST_F(AITurnTest, AFiredRecipeGoesBackToTheLoopHead) {
    int fired = 0;
    hooks.useRecipeIfPossible = [&] {
        if (fired == 1) return false;
        ++fired;
        --moves;
        return true;
    };
    EXPECT_GT(run(), 0);
    EXPECT_EQ(fired, 1);
    // The recipe spent one of the three moves, which leaves two for swaps.
    EXPECT_EQ(swaps, 2);
}

TEST(AITurnPause, ShortAfterALongPauseAndNeverLonger) {
    PlayerProfileAI::resetForTests();
    const auto high = [] { return 0.999f; };
    // A draw near 1 gives the longest pause: about 1.25 s with five moves left, 0.75 s with two.
    // The pause is remembered in the profile, where the next call finds it.
    EXPECT_NEAR(AITurn::ThinkPause(5, high), 1.25f, 0.01f);
    EXPECT_NEAR(PlayerProfileAI::PreviousWaitTime(), 1.25f, 0.01f);
    EXPECT_LE(AITurn::ThinkPause(5, high), 0.5f) << "right after a pause above 0.75 s";
    // Cleared so that the limit after a long pause doesn't apply to the next check.
    PlayerProfileAI::setPreviousWaitTime(0);
    EXPECT_NEAR(AITurn::ThinkPause(2, high), 0.75f, 0.01f);
    PlayerProfileAI::resetForTests();
}

TEST(AITurnPause, OnlyALowSkillHesitatesAndOnlyWithThreeMovesLeft) {
    const auto low = [] { return 0.1f; };
    EXPECT_TRUE(AITurn::Hesitates(3, 0.4f, low));
    // With three moves left and skill 0.4, a draw of 0.1 hesitates and 0.2 does not; skill 0.5 or
    // two moves left rule it out even at 0.1.
    EXPECT_FALSE(AITurn::Hesitates(3, 0.4f, [] { return 0.2f; }));
    EXPECT_FALSE(AITurn::Hesitates(3, 0.5f, low));
    EXPECT_FALSE(AITurn::Hesitates(2, 0.1f, low));
}

TEST(AIRecipeChoiceTest, MovesLeftDecideWhichRecipesMayFire) {
    struct Case {
        int id;
        int movesLeft;
        bool allowed;
    };
    // Recipe 7 may fire with one to three moves left, 10 only on the last, and 18 with two or
    // three but not on the last.
    const Case cases[] = {
        {18, 1, false}, {18, 2, true}, {18, 3, true}, {10, 1, true}, {10, 2, false},
        {10, 3, false}, {7, 1, true},  {7, 3, true},  {7, 4, false}, {0, 1, false},
        {16, 3, false}, {17, 1, true}, {2, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AIRecipeChoice::AllowedWithMovesLeft(c.id, c.movesLeft), c.allowed)
            << c.id << " with " << c.movesLeft;
}

TEST(AIRecipeChoiceTest, TheSkillOrACoinTossFiresThePickedRecipe) {
    std::vector<int> clicked;
    const std::vector<AIRecipeChoice::Candidate> ready = {
        {7, [&] { clicked.push_back(7); }, nullptr},
        {10, [&] { clicked.push_back(10); }, nullptr},
    };
    const auto first = [] { return 0.0f; };
    EXPECT_TRUE(AIRecipeChoice::UseRecipeIfPossible(ready, 2, 0.8f, first));
    // The draw of 0.9 picks recipe 10, which is barred with two moves left; the call then gives up
    // and does not fall back to recipe 7.
    EXPECT_FALSE(AIRecipeChoice::UseRecipeIfPossible(ready, 2, 0.8f, [] { return 0.9f; }))
        << "the second recipe waits for the last move";
    EXPECT_FALSE(AIRecipeChoice::UseRecipeIfPossible(ready, 4, 1.0f, first));
    // The first draw is 0 and picks recipe 7; later draws are 0.5. Skill 0.2 is low, so it is the
    // coin that fires it.
    float coin = 0.0f;
    EXPECT_TRUE(AIRecipeChoice::UseRecipeIfPossible(ready, 1, 0.2f, [&] {
        const float v = coin;
        coin = 0.5f;
        return v;
    }));
    // The coin still holds 0.5 from the call above, which is turned into a first draw of 0; the
    // next is 0.6 and loses. So 0.5 still wins the toss and 0.6 does not.
    EXPECT_FALSE(AIRecipeChoice::UseRecipeIfPossible(ready, 1, 0.2f, [&] {
        const float v = coin;
        coin = 0.6f;
        return v == 0.5f ? 0.0f : v;
    }));
    EXPECT_FALSE(AIRecipeChoice::UseRecipeIfPossible({}, 1, 1.0f, first));
    // Of the calls above only the first and the winning toss clicked.
    EXPECT_EQ(clicked, (std::vector<int>{7, 7}));
}

// A refusal answers false, so the turn routine goes on to a swap.
TEST(AIRecipeChoiceTest, ARefusedTapIsTriedOnceAndNotCountedAsFired) {
    int taps = 0;
    // This candidate has no click function but a tap that reports its outcome; false means
    // refused.
    const std::vector<AIRecipeChoice::Candidate> refusing = {{7, nullptr, [&] {
                                                                  ++taps;
                                                                  return false;
                                                              }}};
    EXPECT_FALSE(AIRecipeChoice::UseRecipeIfPossible(refusing, 2, 1.0f, [] { return 0.0f; }));
    EXPECT_EQ(taps, 1);
}

}  // namespace

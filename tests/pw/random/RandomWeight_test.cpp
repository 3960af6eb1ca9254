/*
 * Checks weighted picks from named sessions, each backed by a tracker that holds objects and their
 * weights. A pick scales one random draw by the total weight and walks the list until the position
 * falls inside a candidate's stretch. Seeds are chosen so that a test knows the exact draw in
 * advance. Adding goes by object identity and replaces in place, while look-up and removal go by
 * equal value. Ended sessions return their trackers to a pool for reuse.
 */
#include "pw/random/RandomWeight.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "pw/random/Random.h"
#include "pw/random/RandomOracle.h"

namespace {

using pw::Random;
using pw::RandomWeight;
using pw::WeightPair;

constexpr const char* kWeightLevel = "level-random-session";
constexpr const char* kNoSession =
    "[PWRandomWeight](get) No session named \"cascade-weights\" exists! Returning null.";
constexpr const char* kFailed =
    "[PWRandomWeight](get) Get object failed! We've got an error somewhere!";

class RandomWeightTest : public ::testing::Test {
protected:
    // The random sessions are static and shared by the whole process, so each test starts from a
    // known seed and clears up afterwards.
    void SetUp() override { Random::resetForTests(1); }
    void TearDown() override { Random::resetForTests(); }

    // The next draw of the level session gives exactly integer / 2^30.
    static void nextDrawIs(std::int32_t integer) {
        // stateBefore accepts only positive states, so a draw of 0 has its own seed: 868985321 *
        // 16807 leaves 2^31 - 1 in the low 32 bits, and the remainder of that is 0.
        Random::setSeed(kWeightLevel, integer == 0 ? 868985321 : pw_test::stateBefore(integer));
    }

    RandomWeight weights;
    eng::LogCapture log;
};

TEST_F(RandomWeightTest, DrawPositionPicksTheCandidateOwningThatStretch) {
    struct Case {
        std::int32_t integer;  // draw u = integer / 2^30
        const char* expected;
    };
    // The weights add up to 4, so the position is r = 4u. 2^30 - 33 is the largest integer that
    // still becomes a float below 2^30; anything nearer would round to a draw of exactly 1.
    const Case cases[] = {
        {0, "first"},               // r = 0
        {1 << 28, "second"},        // u = 0.25, r = 1: not below 1, then 0 below 1
        {1 << 29, "third"},         // u = 0.5, r = 2: not below 1 twice, then 0 below 2
        {(1 << 30) - 33, "third"},  // just under 1
    };
    for (const Case& c : cases) {
        // The flag empties the session first, so each round begins with the same three candidates.
        weights.add(
            "cascade-weights", true,
            {WeightPair::of("first", 1), WeightPair::of("second", 1), WeightPair::of("third", 2)});
        nextDrawIs(c.integer);
        auto picked = weights.get<std::string>("cascade-weights", kWeightLevel);
        ASSERT_TRUE(picked) << c.integer;
        EXPECT_EQ(*picked, c.expected) << c.integer;
        EXPECT_EQ(weights.size("cascade-weights"), 3);  // a pick removes nothing
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(RandomWeightTest, DrawOfExactlyOneFindsNoCandidate) {
    weights.add("cascade-weights", {WeightPair::of("a", 1), WeightPair::of("b", 2)});
    // From the lowest 32-bit state the step gives remainder -1, whose low 30 bits are 2^30 - 1. As
    // a float that rounds up to 2^30, so the draw is 1 and the position is 3. Taking off 1 leaves
    // 2, which is not below 2, so the list runs out.
    Random::setSeed(kWeightLevel, -2147483647 - 1);
    EXPECT_EQ(weights.get<std::string>("cascade-weights", kWeightLevel), nullptr);
    EXPECT_EQ(log.count(kFailed), 1);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Info);
}

TEST_F(RandomWeightTest, SameObjectReplacesInPlaceEqualObjectAppends) {
    // Held by the test so the same object can be added twice; WeightPair::of would make a separate
    // one.
    auto shared = std::make_shared<const std::string>("idle");
    weights.add("w", {WeightPair(shared, 1), WeightPair::of("other", 1)});
    // Same pointer, so the weight changes from 1 to 5 at place 0 and nothing is appended.
    weights.add("w", WeightPair(shared, 5));
    ASSERT_EQ(weights.size("w"), 2);
    EXPECT_EQ((*weights.list("w"))[0].identity(), shared.get());
    EXPECT_EQ((*weights.list("w"))[0].weightValue(), 5);

    weights.add("w", WeightPair::of("idle", 2));  // equal text, distinct object
    ASSERT_EQ(weights.size("w"), 3);
    EXPECT_TRUE(weights.contains("w", std::string("idle")));
    // Two entries equal this text. The shared one at place 0 goes, leaving the other text and then
    // the copy with weight 2.
    weights.remove("w", "idle");  // the first equal one goes
    ASSERT_EQ(weights.size("w"), 2);
    EXPECT_EQ(*(*weights.list("w"))[0].objectAs<std::string>(), "other");
    EXPECT_EQ((*weights.list("w"))[1].weightValue(), 2);
}

TEST_F(RandomWeightTest, ALongListStillReplacesTheSameObjectsInPlace) {
    // Long enough for the identity look-up to change how it finds them.
    std::vector<std::shared_ptr<const int>> objects;
    for (int i = 0; i < 40; ++i)
        objects.push_back(std::make_shared<const int>(i));
    pw::WeightTracker tracker;
    for (const auto& object : objects)
        tracker.add(WeightPair(object, 1));
    tracker.add(WeightPair(objects[30], 7));
    tracker.add(WeightPair(objects[4], 3));
    tracker.add(WeightPair::of(30, 1));  // an equal value, another object: appended
    ASSERT_EQ(tracker.list().size(), 41u);
    EXPECT_EQ(tracker.list()[30].weightValue(), 7);
    EXPECT_EQ(tracker.list()[4].weightValue(), 3);
    EXPECT_NE(tracker.list()[40].identity(), objects[30].get());
    // A removal moves the places after it; the look-up follows.
    EXPECT_TRUE(tracker.remove(0));
    tracker.add(WeightPair(objects[39], 9));
    ASSERT_EQ(tracker.list().size(), 40u);
    EXPECT_EQ(tracker.list()[38].identity(), objects[39].get());
    EXPECT_EQ(tracker.list()[38].weightValue(), 9);
    // 40 ones, raised by 6, 2 and 8, one appended and one removed.
    EXPECT_EQ(tracker.totalValue(), 40 + 6 + 2 + 8 + 1 - 1);
    // Clearing must forget the remembered places too, or the next add would treat this object as
    // still present.
    tracker.clear();
    tracker.add(WeightPair(objects[39], 1));
    EXPECT_EQ(tracker.list().size(), 1u);
}

TEST_F(RandomWeightTest, NonPositiveWeightIsStoredAsZeroAndNeverPicked) {
    // A zero weight owns a stretch of no width, and the comparison is strict, so not even a
    // position of 0 lands on it. Only 3 can be picked.
    weights.add("w", {WeightPair::of(1, -5), WeightPair::of(2, 0), WeightPair::of(3, 0.4)});
    EXPECT_EQ((*weights.list("w"))[0].weightValue(), 0);
    for (int i = 0; i < 300; ++i) {
        auto picked = weights.get<int>("w");
        ASSERT_TRUE(picked);
        ASSERT_EQ(*picked, 3);
    }
}

TEST_F(RandomWeightTest, MissingSessionLogsAndStillConsumesADraw) {
    Random::setSeed(kWeightLevel, 42);
    // The draw is used up although there is nothing to pick from, so a missing session does not
    // shift later draws of the same seed.
    EXPECT_EQ(weights.get<std::string>("cascade-weights", kWeightLevel), nullptr);
    EXPECT_EQ(log.count(kNoSession), 1);
    // 42 * 16807 = 705894, which is below 2^31 - 1, so the remainder leaves it unchanged.
    EXPECT_EQ(Random::getSeed(kWeightLevel), 705894);  // one step from 42
}

TEST_F(RandomWeightTest, StartDiscardsAndEndPoolsTheTracker) {
    weights.add("w", {WeightPair::of(1, 1), WeightPair::of(2, 1)});
    // Starting an open session drops its contents: the old tracker goes to the pool and is taken
    // out again at once.
    weights.start("w");
    EXPECT_EQ(weights.size("w"), 0);
    ASSERT_NE(weights.list("w"), nullptr);
    EXPECT_EQ(weights.pooledTrackers(), 0u);  // the old tracker came straight back

    weights.add("w", WeightPair::of(1, 1));
    weights.add("w", true, WeightPair::of(9, 1));  // clear flag restarts
    EXPECT_EQ(weights.size("w"), 1);
    EXPECT_FALSE(weights.contains("w", 1));

    weights.end("w");
    EXPECT_EQ(weights.pooledTrackers(), 1u);
    EXPECT_EQ(weights.list("w"), nullptr);
    EXPECT_EQ(weights.size("w"), 0);
    EXPECT_FALSE(weights.contains("w", 9));
    weights.remove("w", 9);  // nothing open: nothing happens
    // Ending twice must not pool the tracker twice, or two later sessions would share one.
    weights.end("w");
    EXPECT_EQ(weights.pooledTrackers(), 1u);

    weights.start("again");
    // The new session took the waiting tracker instead of creating another.
    EXPECT_EQ(weights.pooledTrackers(), 0u);
}

TEST_F(RandomWeightTest, APreparedListAddsInOrderAndReplacesTheSameObjects) {
    const std::vector<WeightPair> prepared{WeightPair::of(1, 1), WeightPair::of(2, 3)};
    weights.addAll("w", prepared);  // opens the session
    weights.add("x", WeightPair::of(5, 1));
    // The pairs carry the same object pointers as before, so identity finds them and the order
    // stays as it was.
    weights.addAll("w", prepared);  // the very same objects: replaced, not appended
    ASSERT_EQ(weights.size("w"), 2);
    EXPECT_TRUE((*weights.list("w"))[0].equals(1));
    EXPECT_TRUE((*weights.list("w"))[1].equals(2));
    EXPECT_EQ(weights.size("x"), 1);
    // The sessions stay apart whichever was named last.
    weights.end("w");
    EXPECT_EQ(weights.size("w"), 0);
    EXPECT_EQ(weights.size("x"), 1);
    // An empty list still opens the session: list is no longer null, though the size is 0.
    weights.addAll("w", {});
    EXPECT_NE(weights.list("w"), nullptr);
    EXPECT_EQ(weights.size("w"), 0);
}

TEST_F(RandomWeightTest, RefillLeavesTheSessionHoldingExactlyThePreparedList) {
    const std::vector<WeightPair> prepared{WeightPair::of(1, 1), WeightPair::of(2, 3)};
    // Compares pair by pair in order, and weights count: the same object with another weight is no
    // match.
    auto holdsPrepared = [&] {
        const auto* list = weights.list("w");
        if (!list || list->size() != prepared.size()) return false;
        for (std::size_t i = 0; i < prepared.size(); ++i)
            if (!(*list)[i].samePair(prepared[i])) return false;
        return true;
    };
    weights.refill("w", prepared);  // not open yet
    EXPECT_TRUE(holdsPrepared());
    weights.refill("w", prepared);  // holds them already
    EXPECT_TRUE(holdsPrepared());
    weights.add("w", WeightPair::of(9, 1));  // something else joined
    weights.refill("w", prepared);
    EXPECT_TRUE(holdsPrepared());
    // Reuses the stored object with weight 8, so it replaces the entry in place. The size still
    // matches and only the weight differs, which a check by size alone would miss.
    weights.add("w", WeightPair(prepared[1].objectAs<int>(), 8));  // a weight changed
    EXPECT_FALSE(holdsPrepared());
    weights.refill("w", prepared);
    EXPECT_TRUE(holdsPrepared());
    // A list naming one object twice is held as adding it would leave it.
    const std::vector<WeightPair> twice{prepared[0], WeightPair(prepared[0].objectAs<int>(), 4)};
    weights.refill("w", twice);
    ASSERT_EQ(weights.size("w"), 1);
    EXPECT_EQ((*weights.list("w"))[0].weightValue(), 4);
    // Refilling an open session leaves no spare tracker behind in the pool.
    EXPECT_EQ(weights.pooledTrackers(), 0u);
}

TEST_F(RandomWeightTest, AMovedInstanceFindsItsSessions) {
    weights.add("w", WeightPair::of(1, 1));
    // Names the session just before the move, so anything remembered about the last one used has
    // to remain valid in the new instance.
    EXPECT_EQ(weights.size("w"), 1);
    RandomWeight moved = std::move(weights);
    EXPECT_EQ(moved.size("w"), 1);
    // Gives the moved-from instance a fresh state; it must neither see nor disturb the sessions
    // that moved away.
    weights = RandomWeight();
    EXPECT_EQ(weights.size("w"), 0);
    moved.add("w", WeightPair::of(2, 1));
    EXPECT_EQ(moved.size("w"), 2);
}

TEST_F(RandomWeightTest, TrackerTotalsAndWeightLookups) {
    pw::WeightTracker tracker;
    tracker.add(WeightPair::of(std::string("a"), 0.5));
    tracker.add(WeightPair::of(std::string("b"), 0.25));
    // 0.5 and 0.25 are exact in binary, so their sum can be compared exactly.
    EXPECT_EQ(tracker.totalValue(), 0.75);
    EXPECT_EQ(tracker.getValueForObject(std::string("b")), 0.25);
    // An unknown object gives 0, the same as one stored with zero weight, so this call cannot tell
    // the two apart.
    EXPECT_EQ(tracker.getValueForObject(std::string("c")), 0);
    tracker.clear();
    EXPECT_EQ(tracker.totalValue(), 0);
}

TEST_F(RandomWeightTest, PickOfAnotherTypeIsNullAndLogged) {
    weights.add("w", WeightPair::of(7, 1));
    // The pick itself succeeds; it is the stored int that cannot be handed out as a string, so the
    // caller gets null and a log line.
    EXPECT_EQ(weights.get<std::string>("w"), nullptr);
    EXPECT_TRUE(log.containsPart("not of the requested type"));
}

TEST_F(RandomWeightTest, SharedInstanceServesTheCustomerIdleSet) {
    // This instance is shared beyond the test, so the session is ended at the bottom to keep its
    // entries from reaching other users.
    auto& shared = Random::weight();
    const char* names[] = {"idle_a", "idle_b", "idle_c"};
    // Equal weights make each name equally likely, so the loop below checks only that a pick comes
    // from the set, not which one.
    for (const char* n : names)
        shared.add("CUSTOMER_IDLE_WEIGHT", WeightPair::of(n, 0.4));
    for (int i = 0; i < 50; ++i) {
        auto picked = shared.get<std::string>("CUSTOMER_IDLE_WEIGHT");
        ASSERT_TRUE(picked);
        EXPECT_EQ(picked->rfind("idle_", 0), 0u);
    }
    shared.end("CUSTOMER_IDLE_WEIGHT");
}

}  // namespace

// One context per match: registered with its gameplay root, gone with it,
// never shared between two matches, its slots weak.
#include "app/match/MatchContext.h"

#include <gtest/gtest.h>

#include "app/grid/VirtualGrid.h"
#include "app/states/GameStateGameplayKinds.h"
#include "app/states/StatesFixture.h"
#include "app/ui/matchmaking/ScreenPvpMatchmaking.h"

namespace {

using app::MatchContext;
using app::MatchEntry;
using app::MatchEntryHandOver;

// Puts two fresh players where matchmaking leaves them, since a gameplay root built by a test
// takes its match entry from there.
class MatchContextTest : public states_test::StatesFixture {
public:
    MatchContextTest() {
        app::ScreenPvpMatchmaking::LocalPlayer = std::make_shared<app::Player>();
        app::ScreenPvpMatchmaking::OtherPlayer = std::make_shared<app::Player>();
    }
    // These slots are static, so they are emptied to keep one test's players out of the next.
    ~MatchContextTest() override {
        app::ScreenPvpMatchmaking::LocalPlayer.reset();
        app::ScreenPvpMatchmaking::OtherPlayer.reset();
    }
};

TEST_F(MatchContextTest, TheRootRegistersItsMatchFromTheFlow) {
    EXPECT_EQ(MatchContext::Of(world), nullptr);
    auto* root = buildRoot<app::GameStateGameplayPvp>();
    MatchContext* match = MatchContext::Of(world);
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match, root->Match());
    EXPECT_EQ(match->root.get(), root);
    EXPECT_EQ(match->players, root->PlayerManager());
    EXPECT_EQ(MatchContext::PlayersIn(world), root->PlayerManager());
    // The entry shares the very player objects of matchmaking, and the player manager then uses
    // the same local one.
    EXPECT_EQ(match->entry().local, app::ScreenPvpMatchmaking::LocalPlayer);
    EXPECT_EQ(root->PlayerManager()->LocalPlayer(), app::ScreenPvpMatchmaking::LocalPlayer);
}

TEST_F(MatchContextTest, DestroyedWithItsSceneItLeavesNothingReachable) {
    auto* root = buildRoot<app::GameStateGameplayPvp>();
    auto* board = child<app::VirtualGrid>(&root->gameObject(), "Board");
    root->SetBoard(board, nullptr);
    // Checked first, so that the null results below come from the destruction and not from a board
    // that was never set.
    ASSERT_EQ(MatchContext::BoardIn(world), board);
    // The board is a child of the root's object and goes with it. The world's lookups must then
    // answer null instead of handing out dead pointers.
    world.destroyImmediate(&root->gameObject());
    EXPECT_EQ(MatchContext::Of(world), nullptr);
    EXPECT_EQ(MatchContext::BoardIn(world), nullptr);
    EXPECT_EQ(MatchContext::PlayersIn(world), nullptr);
    EXPECT_EQ(MatchContext::RootIn(world), nullptr);
}

TEST_F(MatchContextTest, TheRootSlotHoldsTheRootAlsoAsTheMatchsInterfaceAndBothGoWithIt) {
    auto* root = buildRoot<app::GameStateGameplayPvp>();
    MatchContext* match = MatchContext::Of(world);
    ASSERT_NE(match, nullptr);
    // The slot keeps the root under two types. The cast gives the address of its MatchRoot part,
    // which may differ from the address of the whole object.
    EXPECT_EQ(match->root.face(), static_cast<app::MatchRoot*>(root));
    // This shared pointer keeps the player alive beyond the root, so it can still be asked for its
    // manager, which must then read as null.
    const app::PlayerPtr local = root->PlayerManager()->LocalPlayer();
    EXPECT_EQ(local->Manager(), root->PlayerManager()) << "the root's cycle holds its players";
    world.destroyImmediate(&root->gameObject());
    EXPECT_EQ(local->Manager(), nullptr);
}

TEST_F(MatchContextTest, TwoMatchesInARowDoNotSeeEachOthersObjects) {
    auto* first = buildRoot<app::GameStateGameplayPvp>("First");
    auto* board = child<app::VirtualGrid>(&first->gameObject(), "Board");
    first->SetBoard(board, nullptr);
    // Holding the first player also keeps its memory from being reused, so the comparison of
    // addresses at the end is meaningful.
    const app::PlayerPtr firstLocal = first->PlayerManager()->LocalPlayer();
    world.destroyImmediate(&first->gameObject());

    // Only the local player is replaced; the other player's object is the one the first match had.
    app::ScreenPvpMatchmaking::LocalPlayer = std::make_shared<app::Player>();
    auto* second = buildRoot<app::GameStateGameplayPvp>("Second");
    MatchContext* match = MatchContext::Of(world);
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->root.get(), second);
    // The second match never sets a board, so a board found here could only be the first one's.
    EXPECT_EQ(match->board.get(), nullptr);
    EXPECT_EQ(match->players, second->PlayerManager());
    EXPECT_NE(second->PlayerManager()->LocalPlayer(), firstLocal);
}

TEST_F(MatchContextTest, SlotsReadAsNoneOnceTheirPartIsGone) {
    // This context is never attached: its slots work without being registered in the world.
    MatchContext match(world);
    auto* board = world.createObject("Board")->addComponent<app::VirtualGrid>();
    match.board.set(board);
    EXPECT_EQ(match.board.get(), board);
    world.destroyImmediate(&board->gameObject());
    EXPECT_EQ(match.board.get(), nullptr);
}

// Constructing a context does not register it; Attach does. The inner scope ends its life, and the
// world must then have none.
TEST_F(MatchContextTest, OnlyAnAttachedContextIsTheWorldsAndItLeavesWhenDestroyed) {
    {
        MatchContext match(world);
        EXPECT_EQ(MatchContext::Of(world), nullptr);
        match.Attach();
        EXPECT_EQ(MatchContext::Of(world), &match);
    }
    EXPECT_EQ(MatchContext::Of(world), nullptr);
}

TEST_F(MatchContextTest, AHandedEntryIsTakenOnceAndOnlyWhileHanded) {
    MatchEntry entry;
    entry.level = app::LevelRecord(2, 4, 99);
    entry.local = std::make_shared<app::Player>();
    {
        // The entry can be taken only while this object lives. The first Take empties it, so the
        // second finds nothing.
        const MatchEntryHandOver handOver(world, entry);
        const std::optional<MatchEntry> taken = MatchEntryHandOver::Take(world);
        ASSERT_TRUE(taken);
        EXPECT_EQ(taken->local, entry.local);
        ASSERT_TRUE(taken->level);
        EXPECT_EQ(*taken->level, app::LevelRecord(2, 4, 99));
        EXPECT_FALSE(MatchEntryHandOver::Take(world));
    }
    { const MatchEntryHandOver handOver(world, entry); }
    // Here nobody took the entry; the end of the hand-over object alone withdrew it.
    EXPECT_FALSE(MatchEntryHandOver::Take(world));
}

// The argument is only a fallback: without a record 17 comes back, with one the record's own seed
// 5 wins.
TEST_F(MatchContextTest, TheBoardSeedIsTheRecordsWhenOneWasHandedIn) {
    MatchContext withoutRecord(world);
    EXPECT_EQ(withoutRecord.boardSeed(17), 17);
    MatchEntry entry;
    entry.level = app::LevelRecord(0, 0, 5);
    MatchContext withRecord(world, entry);
    EXPECT_EQ(withRecord.boardSeed(17), 5);
}

}  // namespace

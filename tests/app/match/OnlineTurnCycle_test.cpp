// The turn cycle of a match against a person: the first mover of a rematch
// comes from the host's message, and a forced end after repeated time-outs
// is the turn owner's phone's to decide.
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "app/states/GameStateGameplayKinds.h"

namespace match_test {
namespace {

using OnlineTurnCycleTest = MatchFixture;

TEST_F(OnlineTurnCycleTest, ARematchStartsWithTheHostsFirstMoverWhateverThisPhoneThinks) {
    auto* root = world.createObject("Root")->addComponent<app::GameStateGameplayPvp>();
    root->setIsRematch(true);
    // This phone believes it lost the last match; the host names this
    // phone's opponent all the same (the two phones saw different ends).
    ASSERT_FALSE(root->PlayerWonPreviousMatch());
    makeMatch(true);
    hub->FirstPlayerUserID = "user-b";
    start();
    EXPECT_EQ(manager->TurnOwner(), other);
    makeMatch(true);
    hub->FirstPlayerUserID = "user-a";
    start();
    EXPECT_EQ(manager->TurnOwner(), local);
}

TEST_F(OnlineTurnCycleTest, RepeatedTimeOutsOfTheOthersTurnWaitForItsEnd) {
    makeMatch(true);
    hub->FirstPlayerUserID = "user-b";
    start();
    begin();
    ASSERT_EQ(manager->TurnOwner(), other);
    manager->TriggerMatchForceEnd();
    EXPECT_FALSE(manager->IsMatchEnd()) << "this phone's own count does not end the match";
    EXPECT_EQ(countSent(app::OpCode::MATCH_END), 0);
    app::NetworkHub::OnMatchEnd.raise();
    EXPECT_TRUE(manager->IsMatchEnd()) << "the owner's 1003 does";
}

TEST_F(OnlineTurnCycleTest, TheOwnersPhoneEndsTheMatchAndTellsTheOther) {
    makeMatch(true);
    start();
    begin();
    ASSERT_EQ(manager->TurnOwner(), local);
    manager->TriggerMatchForceEnd();
    EXPECT_TRUE(manager->IsForcedEnd());
    EXPECT_EQ(countSent(app::OpCode::MATCH_END), 1);
}

TEST_F(OnlineTurnCycleTest, WithTheOtherPhoneGoneThisPhoneDecidesAlone) {
    makeMatch(true);
    hub->FirstPlayerUserID = "user-b";
    start();
    begin();
    hub->InjectedAI = true;
    manager->TriggerMatchForceEnd();
    EXPECT_TRUE(manager->IsForcedEnd());
}

}  // namespace
}  // namespace match_test

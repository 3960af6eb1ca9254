/*
 * Checks what building a root writes into Main and how a second root of a taken kind is treated.
 * One parameterized test runs over the root classes: it fills Main with known values, builds the
 * root and compares the state, the previous state and the player mode. A separate test builds hub
 * and results roots twice and then removes the refused ones.
 */
#include "app/states/GameState.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/states/GameStateGameplayKinds.h"
#include "app/states/GameStateHub.h"
#include "app/states/GameStateResults.h"
#include "app/states/StatesFixture.h"
#include "engine/log.h"

namespace {

using app::GameStateEnum;
using app::Main;
using app::PlayerMode;

class GameStateTest : public states_test::StatesFixture {};

struct RootCase {
    const char* name;
    // Holds a function instead of a finished root, because the cases are listed before any fixture
    // exists to build in.
    std::function<app::GameState*(states_test::StatesFixture&)> build;
    GameStateEnum state;
    PlayerMode mode;
};

// Gives every root class the same signature, returning it as its base, so that the classes can
// stand side by side in one table.
template <class Root>
app::GameState* build(states_test::StatesFixture& t) {
    return t.buildRoot<Root>();
}

class GameStateRootTest : public states_test::StatesFixture,
                          public ::testing::WithParamInterface<RootCase> {};

TEST_P(GameStateRootTest, RecordsItsKindsAndKeepsThePreviousState) {
    const RootCase& c = GetParam();
    Main::GameStateEnum = GameStateEnum::Results;  // whatever was current before
    // Differs from the mode expected in every row but GameplayTutorial, so a root that failed to
    // write its mode would be noticed, including those that expect None.
    Main::PlayerMode = PlayerMode::Tutorial;
    app::GameState* root = c.build(*this);
    EXPECT_EQ(root->GameStateEnum(), c.state);
    EXPECT_EQ(Main::GameStateEnum, c.state);
    EXPECT_EQ(Main::PreviousGameStateEnum, GameStateEnum::Results);
    EXPECT_EQ(Main::PlayerMode, c.mode);
}

INSTANTIATE_TEST_SUITE_P(
    Roots, GameStateRootTest,
    ::testing::Values(
        RootCase{"Base", build<app::GameState>, GameStateEnum::Init, PlayerMode::None},
        RootCase{"Hub", build<app::GameStateHub>, GameStateEnum::Hub, PlayerMode::None},
        RootCase{"GameplayPvp", build<app::GameStateGameplayPvp>, GameStateEnum::Gameplay,
                 PlayerMode::Pvp},
        RootCase{"GameplayTutorial", build<app::GameStateGameplayTutorial>, GameStateEnum::Gameplay,
                 PlayerMode::Tutorial},
        RootCase{"Gameplay1p", build<app::GameStateGameplay1p>, GameStateEnum::Gameplay,
                 PlayerMode::SinglePlayer},
        RootCase{"ResultsPvp", build<app::GameStateResultsPvp>, GameStateEnum::Results,
                 PlayerMode::Pvp},
        RootCase{"Results1p", build<app::GameStateResults1p>, GameStateEnum::Results,
                 PlayerMode::SinglePlayer}),
    [](const auto& info) { return std::string(info.param.name); });

// Hub and results have separate places, so one of each may live together. The results place is
// shared by the kinds, which is why a single-player root is refused while a two-player one holds
// it.
TEST_F(GameStateTest, SecondHubOrResultsRootComplainsButStays) {
    auto* hub = buildRoot<app::GameStateHub>("Hub");
    auto* results = buildRoot<app::GameStateResultsPvp>("Results");
    eng::LogCapture log;
    auto* secondHub = buildRoot<app::GameStateHub>("Hub2");
    auto* secondResults = buildRoot<app::GameStateResults1p>("Results2");
    // One complaint for the second hub and one for the second results root.
    EXPECT_EQ(log.count(app::kOnlyOneRootMessage), 2);
    // A refused root is still alive after a full frame, so being refused doesn't lead to its
    // removal.
    frame();
    EXPECT_TRUE(secondHub->alive());
    EXPECT_TRUE(secondResults->alive());
    EXPECT_EQ(app::GameStateHub::Instance(), hub);
    EXPECT_EQ(app::GameStateResults::Instance(), results);
    // The refused ones going away leave the current roots in place.
    world.destroy(&secondHub->gameObject());
    world.destroy(&secondResults->gameObject());
    // Lets the two destroys take effect before the places are read again.
    frame();
    EXPECT_EQ(app::GameStateHub::Instance(), hub);
    EXPECT_EQ(app::GameStateResults::Instance(), results);
}

}  // namespace

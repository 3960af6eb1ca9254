// The hooks a match leaves empty reach the running match: its turn owner,
// its online hub (state, messages, the host's tuning), its turn change and
// the world's quest tracker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/match/MatchContext.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "app/network/NetworkHub.h"
#include "app/quests/QuestTracker.h"
#include "app/recipes/RecipeHooks.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace {

// The context is filled before any match exists, and the same context must then find the match
// made later. The hook therefore has to look up the match on each call instead of keeping what it
// found at first.
TEST(RecipeContextDefaults, TurnOwnerIsTheRunningMatchs) {
    eng::World world;
    app::RecipeContext context;
    context.fillDefaults(&world);
    EXPECT_EQ(context.turnOwner(), nullptr) << "no match";

    app::MatchContext match(world);
    match.Attach();
    app::PlayerManager players;
    players.setMatch(&match);
    auto local = std::make_shared<app::Player>(true);
    auto other = std::make_shared<app::Player>(false);
    players.InitializePlayers(local, other, 3);
    // The turn goes to the player who is not local, so the owner and the local flag are both
    // checked against something other than the first player.
    players.setTurnOwner(other);
    EXPECT_EQ(context.turnOwner(), other.get());
    EXPECT_FALSE(context.turnOwnerIsLocal());
    EXPECT_EQ(context.match.playerTransition, &app::PlayerManager::PlayerTransition);
}

TEST(RecipeContextDefaults, OnlineStateMessagesAndTuningComeFromTheHub) {
    eng::World world;
    app::RecipeContext context;
    context.fillDefaults(&world);
    EXPECT_FALSE(context.match.onlineActive());
    // Read while there is no hub, this is the fallback value. The host's value is set 7 higher so
    // that the two cannot be confused.
    const float shipped = context.tuning().TileBaseScore();

    auto* hub = world.createObject("Hub")->addComponent<app::NetworkHub>();
    std::vector<std::string> sent;
    // Operation and text are joined into one string, so a single comparison checks both and that
    // the message went out once.
    hub->sendMatchState = [&](std::int32_t op, const std::string& json) {
        sent.push_back(std::to_string(op) + " " + json);
    };
    app::RemoteGameplayData host;
    host.setTileBaseScore(shipped + 7);
    hub->setHostRemoteGameplayData(host);
    hub->IsEnabled = true;
    EXPECT_TRUE(context.match.onlineActive());
    EXPECT_FLOAT_EQ(context.tuning().TileBaseScore(), shipped + 7);
    context.match.sendMatchState(3001, "{\"slot\":1}");
    EXPECT_EQ(sent, std::vector<std::string>{"3001 {\"slot\":1}"});

    // A computer put in for a missing player is no online match.
    hub->InjectedAI = true;
    EXPECT_FALSE(context.match.onlineActive());
}

// Counts the calls in place of the real quest work. It is added as the derived type, so the hook
// has to find it through the tracker service.
struct RecipeCountingTracker : app::QuestTracker {
    int used = 0;
    void UsedRecipePvP() override { ++used; }
};

TEST(RecipeContextDefaults, AFiredRecipeCountsForTheWorldsQuests) {
    eng::World world;
    app::RecipeContext context;
    context.fillDefaults(&world);
    context.match.usedRecipeQuest();  // no tracker: nothing happens
    auto* quests = world.createObject("Quests")->addComponent<RecipeCountingTracker>();
    // The tracker appeared after the hook was first called, so an empty first lookup must not be
    // remembered.
    context.match.usedRecipeQuest();
    EXPECT_EQ(quests->used, 1);
}

}  // namespace

// The developer's way into a campaign level: it reads two numbers and
// refuses, with the reason, what it cannot start, a running match first.
#include "app/singleplayer/CampaignLevelCommand.h"

#include <gtest/gtest.h>

#include "app/data/RecordFixture.h"
#include "app/match/LevelManager.h"
#include "app/match/MatchContext.h"
#include "app/shell/Main.h"
#include "app/states/GameStateGameplayKinds.h"
#include "engine/game_object.h"

namespace {

class CampaignLevelCommandTest : public test::RecordFixture {
protected:
    ~CampaignLevelCommandTest() override { app::Main::isSinglePlayerFlow = false; }
    app::CampaignLevelCommand command;
};

TEST_F(CampaignLevelCommandTest, ReadsTwoNumbers) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"0"}, {"zero", "1"}, {"0", "1x"}, {"0", "1", "2"}})
        EXPECT_EQ(command.Run(world, args), "Usage: level <city> <level>");
}

TEST_F(CampaignLevelCommandTest, RefusesWhatItCannotStart) {
    std::string why;
    EXPECT_FALSE(command.Start(world, 0, 1, &why));
    EXPECT_EQ(why, "The game has not finished loading") << "no level manager yet";
    auto* levels = world.createObject("Levels")->addComponent<app::LevelManager>();
    auto level = std::make_shared<app::Grid::LevelData>();
    levels->setLunchBreakLevels(2, {level, level});
    EXPECT_FALSE(command.Start(world, 15, 1, &why));
    EXPECT_EQ(why, "No city 15");
    EXPECT_FALSE(command.Start(world, 2, 3, &why));
    EXPECT_EQ(why, "City 2 has levels 1..2");
    EXPECT_FALSE(app::Main::isSinglePlayerFlow) << "a refused start changed the flow";
}

// A valid level is refused while the world's match has its root; once the
// root has gone the same world gets past that check.
TEST_F(CampaignLevelCommandTest, RefusesWhileAMatchIsRunning) {
    auto* levels = world.createObject("Levels")->addComponent<app::LevelManager>();
    auto level = std::make_shared<app::Grid::LevelData>();
    levels->setLunchBreakLevels(2, {level, level});
    eng::GameObject* root = world.createObject("Root");
    root->addComponent<app::GameStateGameplayPvp>();
    ASSERT_NE(app::MatchContext::RootIn(world), nullptr);
    std::string why;
    EXPECT_FALSE(command.Start(world, 2, 1, &why));
    EXPECT_EQ(why, "A match is running");
    EXPECT_EQ(command.Run(world, {"2", "1"}), "A match is running");
    EXPECT_FALSE(app::Main::isSinglePlayerFlow) << "a refused start changed the flow";

    world.destroyImmediate(root);
    ASSERT_EQ(app::MatchContext::RootIn(world), nullptr);
    EXPECT_FALSE(command.Start(world, 15, 1, &why));
    EXPECT_EQ(why, "No city 15");
}

}  // namespace

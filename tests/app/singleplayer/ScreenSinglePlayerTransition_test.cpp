// The campaign intro from its shipped template: it readies a local match
// (never an online one) with the level's move limit, asks for the level
// after 3.5 s, sweeps out once the level is loaded, and Back leaves for
// the hub only while the level has not been asked for.
#include "app/singleplayer/ScreenSinglePlayerTransition.h"

#include <gtest/gtest.h>

#include "CampaignFixture.h"
#include "app/common/AppState.h"
#include "app/common/ConstantsApp.h"
#include "app/common/I18n.h"
#include "app/match/LevelManager.h"
#include "app/network/NetworkHub.h"
#include "engine/ui/label.h"

namespace {

using Objectives = std::vector<app::Grid::SinglePlayerObjAndValue>;

// Fixes everything but the objectives, so two levels made here differ only in what the move limit
// is read from. The list is taken by value and moved into the level.
std::shared_ptr<app::Grid::LevelData> introLevel(Objectives objectives) {
    auto level = std::make_shared<app::Grid::LevelData>();
    level->LevelCreatorSetAllData(1, 0, 100, 1, {}, 8, 8, {}, {}, 0, 0, 0, 0, {},
                                  std::move(objectives));
    return level;
}

class ScreenSinglePlayerTransitionTest : public test::CampaignFixture {
protected:
    // The level manager and the hub must exist before the intro opens, as it loads from the one
    // and switches off the other. The city has one level, and zone ids count from 1, so zone 1 is
    // the first entry of the level list.
    ScreenSinglePlayerTransitionTest() {
        levels = world->createObject("Levels")->addComponent<app::LevelManager>();
        hub = world->createObject("Hub")->addComponent<app::NetworkHub>();
        city(0, 1, {1});
        player().setLunchBreakCityID(0);
        app::ConstantsApp::singlePlayerZoneId = 1;
    }
    // These are statics and outlast the fixture: a move limit or a local player left behind would
    // leak into the next test.
    ~ScreenSinglePlayerTransitionTest() override {
        app::AppState::isSinglePlayerFlow = false;
        app::ScreenSinglePlayerTransition::MoveLimit =
            app::ScreenSinglePlayerTransition::kDefaultMoveLimit;
        app::ScreenSinglePlayerTransition::LocalPlayer.reset();
    }
    // The level list has to be set before the screen opens, because the intro reads the move limit
    // while opening.
    app::ScreenSinglePlayerTransition* openIntro(Objectives objectives) {
        levels->setLunchBreakLevels(0, {introLevel(std::move(objectives))});
        return open<app::ScreenSinglePlayerTransition>("SinglePlayerTransition");
    }

    app::LevelManager* levels = nullptr;
    app::NetworkHub* hub = nullptr;
};

TEST_F(ScreenSinglePlayerTransitionTest, ReadiesALocalMatchAndAsksForTheLevelAfterItsWait) {
    // Switched on first, so that finding it off proves the intro did it.
    hub->IsEnabled = true;
    auto* intro = openIntro({{app::SinglePlayerObjectiveType::MoveLimit, 20}});
    ASSERT_NE(intro, nullptr);
    EXPECT_FALSE(hub->IsEnabled) << "a campaign level was left online";
    // 20 differs from the default of 30, so the value can only have come from the level.
    EXPECT_EQ(app::ScreenSinglePlayerTransition::MoveLimit, 20);
    EXPECT_NE(app::ScreenSinglePlayerTransition::LocalPlayer, nullptr);
    EXPECT_EQ(intro->kingdomText->text(),
              app::I18n::GetStringFormat("1phub_trans_title",
                                         {app::Database::Cities().get(0)->Name(), "1"}));
    // Three seconds and then one more fall on either side of the 3.5 s wait: nothing asked for at
    // 3, exactly one request at 4.
    seconds(3);
    EXPECT_EQ(count(app::FLOW::SINGLE_PLAYER_TO_GAMEPLAY), 0);
    EXPECT_FALSE(intro->Tip().empty()) << "the tip comes after the sweep in";
    seconds(1);
    EXPECT_EQ(count(app::FLOW::SINGLE_PLAYER_TO_GAMEPLAY), 1);
    int out = 0;
    app::ScreenSinglePlayerTransition::OnSinglePlayerTransitionOut.add([&out] { ++out; });
    // Raised by the test in place of the loaded level. Only this starts the sweep out, which then
    // reports once and clears the tip.
    app::AppState::OnSinglePlayerTransitionPlay.raise();
    seconds(1);
    EXPECT_EQ(out, 1);
    EXPECT_EQ(intro->loadingTipText->text(), "");
}

// One level's objectives and the number of moves it should give.
struct MoveLimitCase {
    Objectives objectives;
    int moves;
};

// A limit of 0 or less could never be played: the default is used.
TEST(ScreenSinglePlayerTransitionLimits, TheLevelsMoveLimitOrTheDefault) {
    using T = app::SinglePlayerObjectiveType;
    // The limit is found wherever it stands in the list, as in the third case, where it follows a
    // likes objective. No limit, 0 and -4 all fall back to 30.
    const MoveLimitCase cases[] = {{{}, 30},
                                   {{{T::MoveLimit, 20}}, 20},
                                   {{{T::GetLikes, 300}, {T::MoveLimit, 12}}, 12},
                                   {{{T::MoveLimit, 0}}, 30},
                                   {{{T::MoveLimit, -4}}, 30}};
    for (const MoveLimitCase& c : cases)
        EXPECT_EQ(app::ScreenSinglePlayerTransition::MoveLimitOf(*introLevel(c.objectives)),
                  c.moves);
}

TEST(ScreenSinglePlayerTransitionLimits, TheLookFollowsTheCity) {
    // Cities 0, 2, 5 and 7 each have a number of their own, in no running order, while 15 and -1
    // both give 4, so an id out of range still gets a look.
    const std::pair<int, int> cases[] = {{0, 5}, {2, 8}, {5, 6}, {7, 7}, {15, 4}, {-1, 4}};
    for (const auto& [city, number] : cases)
        EXPECT_EQ(app::ScreenSinglePlayerTransition::TransitionNumber(city), number) << city;
}

TEST_F(ScreenSinglePlayerTransitionTest, BackBeforeTheWaitEndsOpensTheHubAndNoLevel) {
    auto* intro = openIntro({});
    ASSERT_NE(intro, nullptr);
    // One second is inside the 3.5 s wait, so Back is still allowed.
    seconds(1);
    intro->OnClickBack();
    // Five seconds in all, well past the moment the level would have been asked for: a wait still
    // running after Back would be counted below.
    seconds(4);
    EXPECT_EQ(count(app::FLOW::MAIN_HUB_OPEN), 1);
    EXPECT_EQ(count(app::FLOW::SINGLE_PLAYER_TO_GAMEPLAY), 0);
}

// Back once the level was asked for opened the hub over the loading level.
TEST_F(ScreenSinglePlayerTransitionTest, BackOnceTheLevelLoadsDoesNothing) {
    auto* intro = openIntro({});
    ASSERT_NE(intro, nullptr);
    // Past the wait, so the level has been asked for; the ASSERT makes sure of it, or the check
    // below would prove nothing.
    seconds(4);
    ASSERT_TRUE(intro->LoadAsked());
    intro->OnClickBack();
    // The escape input is a second way back and has to be refused just like the button.
    intro->OnEventInput(pw::INPUT_TYPE::UI_ESC, true);
    EXPECT_EQ(count(app::FLOW::MAIN_HUB_OPEN), 0);
}

}  // namespace

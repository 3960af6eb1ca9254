// The win threshold by match mode: the single-player level's first
// objective, the tutorial match, the remote setting and the level's own.
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "app/data/RemoteSettingsKeys.h"

namespace match_test {
namespace {

using app::FLOW;
using Objective = app::SinglePlayerObjectiveType;

class WinThresholdTest : public MatchFixture {
protected:
    ~WinThresholdTest() override { app::Main::isSinglePlayerFlow = false; }
};

TEST_F(WinThresholdTest, TheWinThresholdFollowsTheMatchMode) {
    struct Case {
        const char* name;
        bool singlePlayer;
        bool tutorialDone;
        int levelThreshold;  // -1: no level
        int remoteThreshold;
        float expected;
    } cases[] = {
        // Without a level first: the level manager stays once made.
        {"single-player without a level", true, true, -1, 0, 1000},
        {"two-player without a level", false, true, -1, 0, 1000},
        {"single-player: the first objective", true, true, 0, 300, 40},
        {"first match of kingdom 0", false, false, 800, 300, 500},
        {"two-player: the remote threshold", false, true, 800, 300, 300},
        {"two-player: the level's own", false, true, 800, 0, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::Main::isSinglePlayerFlow = c.singlePlayer;
        setRemote(app::RemoteSettingsKeys::WinThreshold(1), c.remoteThreshold);
        if (c.levelThreshold >= 0)
            setLevel(0, 0, c.levelThreshold,
                     {{Objective::GetLikes, 40}, {Objective::MatchMeat, 5}});
        if (!c.tutorialDone) app::Database::PlayerData()->setTutorialsCompleted({});
        makeMatch(false, 3, !c.singlePlayer);
        start();
        EXPECT_FLOAT_EQ(manager->GetWinThreshold(), c.expected);
        EXPECT_EQ(manager->IsTutorial(), !c.tutorialDone);
        if (!c.tutorialDone) {
            // The coin-flip step starts the first turn from the tutorial board.
            EXPECT_EQ(manager->TurnOwner(), local);
            EXPECT_EQ(count(FLOW::TUTORIAL_POPUP_OPEN), 1);
            EXPECT_EQ(manager->TurnCount(), 0);
        }
        app::Database::PlayerData()->setTutorialsCompleted({app::TUTORIAL_STEP::COIN_FLIP});
        flows.clear();
    }
}

}  // namespace
}  // namespace match_test

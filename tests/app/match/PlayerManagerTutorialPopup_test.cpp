// The first match of kingdom 0 opens with the coin-flip lesson, whose popup
// starts the first turn. A build without that popup must not wait on it.
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "app/common/ScreenAssets.h"
#include "engine/assets/asset_store.h"
#include "support/temp_dir.h"

namespace match_test {
namespace {

using app::FLOW;

class PlayerManagerTutorialPopupTest : public MatchFixture {
protected:
    ~PlayerManagerTutorialPopupTest() override { app::ScreenAssets::resetForTests(); }
};

TEST_F(PlayerManagerTutorialPopupTest, WithoutThePopupTheFirstTurnStartsAtOnce) {
    test::TempDir streaming;
    eng::AssetStore empty{streaming.path(), streaming.path() / "Resources"};
    world.createObject("Screens")->addComponent<app::ScreenAssets>(&empty);
    setLevel(0, 0, 800, {});
    app::Database::PlayerData()->setTutorialsCompleted({});
    makeMatch(false, 3, true);
    start();
    EXPECT_EQ(count(FLOW::TUTORIAL_POPUP_OPEN), 0);
    EXPECT_GT(manager->TurnCount(), 0) << "the first turn was set up";
}

}  // namespace
}  // namespace match_test

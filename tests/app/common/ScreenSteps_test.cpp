// Opening a screen this version does not ship yet (a flow or a popup for a
// screen still to come) opens nothing and warns nothing: the registry has
// said so once, as information.
#include "app/common/ScreenSteps.h"

#include <gtest/gtest.h>

#include "app/common/ConstantsApp.h"
#include "app/common/ScreenAssets.h"
#include "engine/assets/asset_store.h"
#include "engine/log.h"
#include "engine/world.h"
#include "pw/screens/ScreenManager.h"
#include "support/temp_dir.h"

namespace {

using pw::Screens::ScreenManager;

void resetStepScreens() {
    app::ScreenAssets::resetForTests();
    ScreenManager::resetForTests();
    pw::Screen::resetHooksForTests();
    app::ConstantsApp::resetForTests();
}

TEST(ScreenStepsTest, OpeningAScreenStillToComeOpensNothingAndWarnsNothing) {
    resetStepScreens();
    test::TempDir streaming;
    eng::AssetStore empty{streaming.path(), streaming.path() / "Resources"};
    eng::World world;
    world.setService<eng::AssetStore>(&empty);
    eng::GameObject* ui = world.createUIObject("UserInterface");
    auto* registry = world.createObject("ScreenAssets")->addComponent<app::ScreenAssets>();
    registry->setUserInterfaceTransform(ui);
    eng::LogCapture log;
    app::flows::open(app::ScreenKey::Challenges, app::GameStateEnum::Hub);
    EXPECT_EQ(ScreenManager::count(), 0u);
    EXPECT_TRUE(log.contains("[ScreenAssets] Challenges is not built in this version"));
    for (const eng::LogLine& line : log.lines())
        EXPECT_LT(line.level, eng::LogLevel::Warning) << line.text;
    world.destroy(&registry->gameObject());
    world.step(1.0 / 60);
    resetStepScreens();
}

}  // namespace

// Opening a screen whose package is missing opens nothing and says why: every
// named screen ships, so its loss is a fault worth a warning.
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

// Called before and after the test, because the registry instance, the screen list, the hooks and
// the constants are static and shared with the other tests in the same program.
void resetStepScreens() {
    app::ScreenAssets::resetForTests();
    ScreenManager::resetForTests();
    pw::Screen::resetHooksForTests();
    app::ConstantsApp::resetForTests();
}

TEST(ScreenStepsTest, OpeningAScreenWhosePackageIsMissingOpensNothingAndWarns) {
    resetStepScreens();
    test::TempDir streaming;
    eng::AssetStore empty{streaming.path(), streaming.path() / "Resources"};
    eng::World world;
    // Set before the registry is added, since the registry is given no store of its own. The
    // directory is empty, so every package is missing.
    world.setService<eng::AssetStore>(&empty);
    eng::GameObject* ui = world.createUIObject("UserInterface");
    auto* registry = world.createObject("ScreenAssets")->addComponent<app::ScreenAssets>();
    registry->setUserInterfaceTransform(ui);
    eng::LogCapture log;
    // Takes neither world nor registry, so it depends on the registry created above being the
    // static instance.
    app::flows::open(app::ScreenKey::Challenges, app::GameStateEnum::Hub);
    EXPECT_EQ(ScreenManager::count(), 0u);
    bool warned = false;
    for (const eng::LogLine& line : log.lines())
        warned = warned || line.level >= eng::LogLevel::Warning;
    EXPECT_TRUE(warned);
    // The registry is destroyed while its store and world still exist, and the step completes the
    // destruction before the statics are cleared.
    world.destroy(&registry->gameObject());
    world.step(1.0 / 60);
    resetStepScreens();
}

}  // namespace

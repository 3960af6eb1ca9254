// The shipped end screen places a call-to-action bubble over Continue: its
// skeleton loads, it stays hidden through the screen's first moments and
// comes in 1.5 s after the screen opens, idling with its text shown.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/ui/endgame/ScreenMatchOver.h"
#include "app/ui/hub/HubScreens.h"
#include "app/ui/widgets/CTABubble.h"
#include "app/ui/widgets/Widgets.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/builtin_components.h"
#include "engine/game_object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/screens/ScreenTemplate.h"
#include "support/assets_root.h"

namespace {

constexpr double kEndBubbleFrame = 0.125;

TEST(EndScreenBubbleTest, TheBubbleOverContinueComesInAfterAMoment) {
    eng::registerEngineComponents();
    pw::registerScreenComponents();
    app::registerWidgetComponents();
    app::registerHubScreens();
    eng::AssetStore store{test::assetsRoot(), test::assetsRoot() / "Resources"};
    eng::World world;
    world.setService<eng::AssetStore>(&store);
    std::ifstream in(test::assetsRoot() /
                     "AssetBundles/screens/endgamescreen/EndGameScreen.prefab.json");
    std::stringstream text;
    text << in.rdbuf();
    auto tmpl = eng::Template::parse("EndGameScreen", text.str());
    ASSERT_TRUE(tmpl);
    eng::GameObject* root = eng::instantiate(world, *tmpl);
    ASSERT_TRUE(root);
    auto* screen = root->getComponent<app::ScreenMatchOver>();
    ASSERT_TRUE(screen);
    app::CTABubble* bubble = screen->ctaBubble;
    ASSERT_TRUE(bubble) << "the template binds the bubble";
    ASSERT_TRUE(bubble->getComponent<eng::SkeletonAnimation>()->valid());
    ASSERT_TRUE(bubble->DisplayText());

    world.step(kEndBubbleFrame);  // the screen's first frame
    EXPECT_FALSE(bubble->IsShowing());
    EXPECT_FALSE(bubble->DisplayText()->enabled());
    // The first frame counts too: 1.5 s are counted after eleven more, and
    // the bubble comes in on the frame after.
    for (int i = 0; i < 11; ++i)
        world.step(kEndBubbleFrame);
    EXPECT_FALSE(bubble->IsShowing());
    world.step(kEndBubbleFrame);
    EXPECT_EQ(bubble->state(), app::CTABubble::CTABubbleState::In);
    for (int i = 0; i < 3; ++i)
        world.step(kEndBubbleFrame);
    EXPECT_EQ(bubble->state(), app::CTABubble::CTABubbleState::Idle);
    EXPECT_TRUE(bubble->DisplayText()->enabled());
    EXPECT_EQ(bubble->DisplayText()->text(), "endgame_cta_continue");
}

}  // namespace

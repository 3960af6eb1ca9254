// The shipped end screen places a call-to-action bubble by the opponent's
// outfit: its skeleton loads, it stays hidden through the screen's first
// moments and the reveal, and comes in 1.5 s after the reveal has ended
// (a tap hurries it), idling with its text shown.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/match/Player.h"
#include "app/states/GameStateResults.h"
#include "app/ui/endgame/ScreenEndGame.h"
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

// A finished match against someone wearing an outfit.
class OutfitMatch : public app::GameStateResultsPvp {
public:
    OutfitMatch() {
        localPlayer_ = std::make_shared<app::Player>(true);
        otherPlayer_ = std::make_shared<app::Player>(false);
        otherPlayer_->AccountData().PlayerData.OutfitID = 1;
    }
};

TEST(EndScreenBubbleTest, TheBubbleByTheOutfitComesInAMomentAfterTheReveal) {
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
    world.createObject("Results")->addComponent<OutfitMatch>();
    eng::GameObject* root = eng::instantiate(world, *tmpl);
    ASSERT_TRUE(root);
    auto* screen = root->getComponent<app::ScreenEndGame>();
    ASSERT_TRUE(screen);
    app::CTABubble* bubble = screen->ctaBubble;
    ASSERT_TRUE(bubble) << "the template binds the bubble";
    ASSERT_TRUE(bubble->getComponent<eng::SkeletonAnimation>()->valid());
    ASSERT_TRUE(bubble->DisplayText());

    world.step(kEndBubbleFrame);  // the screen's first frame
    EXPECT_FALSE(bubble->IsShowing());
    EXPECT_FALSE(bubble->DisplayText()->enabled());
    // The title, then each item hurried by a tap, until the reveal is over.
    for (int i = 0; i < 100 && !screen->IntroAnimationDone(); ++i) {
        screen->OnClickSkipAnimationStep();
        world.step(kEndBubbleFrame);
    }
    ASSERT_TRUE(screen->IntroAnimationDone());
    EXPECT_FALSE(bubble->IsShowing());
    // 1.5 s (twelve frames) after the frame the reveal ended in.
    for (int i = 0; i < 10; ++i)
        world.step(kEndBubbleFrame);
    EXPECT_FALSE(bubble->IsShowing());
    for (int i = 0; i < 2 && bubble->state() != app::CTABubble::CTABubbleState::In; ++i)
        world.step(kEndBubbleFrame);
    EXPECT_EQ(bubble->state(), app::CTABubble::CTABubbleState::In);
    for (int i = 0; i < 3; ++i)
        world.step(kEndBubbleFrame);
    EXPECT_EQ(bubble->state(), app::CTABubble::CTABubbleState::Idle);
    EXPECT_TRUE(bubble->DisplayText()->enabled());
    EXPECT_EQ(bubble->DisplayText()->text(), "endgame_opponent_kit");
}

}  // namespace

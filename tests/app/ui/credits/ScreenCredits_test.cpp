// The credits screen from its shipped template: every label is bound to a
// key, the tray slides up from below, the close button asks for
// CREDITS_CLOSE once, and Close slides the tray down before the screen goes.
#include "app/ui/credits/ScreenCredits.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "app/common/ConstantsEvent.h"
#include "app/common/TransitionManager.h"
#include "engine/assets/template.h"
#include "engine/builtin_components.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/screens/ScreenTemplate.h"
#include "support/assets_root.h"

namespace {

// Seconds per step: ten frames make half a second.
constexpr double kCreditsFrame = 0.05;

// Loads the real prefab from the assets, so a renamed object or a lost binding in the template
// fails here as well.
class ScreenCreditsTest : public ::testing::Test {
protected:
    ScreenCreditsTest() {
        app::ConstantsEvent::resetForTests();
        // The component types are registered before the template is instantiated, since it can
        // only create types that are known by then.
        eng::registerEngineComponents();
        pw::registerScreenComponents();
        app::ScreenCredits::registerType();
        world.createObject("Transitions")->addComponent<app::TransitionManager>();
        flows = app::ConstantsEvent::eventFlow.subscribe(
            [this](app::FLOW f, app::GameStateEnum) { raised.push_back(f); });
        std::ifstream in(test::assetsRoot() / "AssetBundles/screens/credits/Credits.prefab.json");
        std::stringstream text;
        text << in.rdbuf();
        auto tmpl = eng::Template::parse("Credits", text.str());
        // A constructor cannot use the fatal ASSERT checks, so a bad template is reported and the
        // set-up stops. The screen then stays null, and the ASSERT_TRUE(screen) that opens each
        // test ends it there.
        EXPECT_TRUE(tmpl);
        if (!tmpl) return;
        root = eng::instantiate(world, *tmpl);
        screen = root ? root->getComponent<app::ScreenCredits>() : nullptr;
    }
    ~ScreenCreditsTest() override { app::ConstantsEvent::resetForTests(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step(kCreditsFrame);
    }
    // Needs a loaded screen, so tests call it after their null check.
    eng::RectTransform* tray() const { return screen->trayGO->transform().asRect(); }

    eng::World world;
    eng::GameObject* root = nullptr;
    app::ScreenCredits* screen = nullptr;
    std::vector<app::FLOW> raised;
    eng::Subscription flows;
};

TEST_F(ScreenCreditsTest, TheTraySlidesUpFromBelowAndNamesTheTeamAndLicences) {
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->ID(), "Credits");
    ASSERT_TRUE(screen->trayGO);
    // Read before the first frame, while the tray still stands where the template put it. From
    // that frame on the slide moves it.
    const eng::Vec2 home = tray()->anchorMin();
    frames(1);
    EXPECT_LT(tray()->anchorMin().y, home.y) << "below its place on the first frame";
    frames(12);  // 0.5 s slide
    EXPECT_NEAR(tray()->anchorMin().y, home.y, 1e-4);
    std::vector<std::string> keys;
    // Each label's text is its key here, so finding the key proves that a label is bound to it.
    for (eng::Label* label : root->getComponentsInChildren<eng::Label>(true))
        keys.push_back(label->text());
    for (const char* key : {"credits_title", "credits_team_heading", "credits_team",
                            "credits_licences_heading", "credits_licences", "credits_thanks"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
}

TEST_F(ScreenCreditsTest, TheCloseButtonAsksForTheCloseFlowOnceAndCloseSlidesOutFirst) {
    ASSERT_TRUE(screen);
    frames(12);
    eng::GameObject* close = root->transform().find("Tray/CloseButton")
                                 ? &root->transform().find("Tray/CloseButton")->gameObject()
                                 : nullptr;
    ASSERT_TRUE(close);
    close->getComponent<eng::Button>()->onClick.raise();
    // Comparing the whole list checks the count too: one click, one flow and nothing else.
    EXPECT_EQ(raised, std::vector<app::FLOW>{app::FLOW::CREDITS_CLOSE});

    const float home = tray()->anchorMin().y;
    // Turns false when the object is destroyed. The plain root pointer would dangle by then and
    // could not be asked.
    eng::Ref<eng::GameObject> alive(root);
    screen->Close();
    screen->Close();  // the flow's close and a second one: one slide
    close->getComponent<eng::Button>()->onClick.raise();
    EXPECT_EQ(raised.size(), 1u) << "a click on the leaving tray asks for nothing";
    // A quarter of a second in, the tray is on its way down and the screen must still exist. The
    // ten frames further on bring the total to 0.75 s, by which time it has to be gone.
    frames(5);
    ASSERT_TRUE(alive);
    EXPECT_LT(tray()->anchorMin().y, home);
    frames(10);
    EXPECT_FALSE(alive) << "destroyed once the tray is out";
}

}  // namespace

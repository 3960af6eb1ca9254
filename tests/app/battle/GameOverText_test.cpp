// The end-of-match banner: the result text by mode and outcome, its
// particles, the plain font after a loss and the fade after a win.
#include "app/battle/GameOverText.h"

#include <gtest/gtest.h>

#include "app/common/I18n.h"
#include "app/common/LocalizedText.h"
#include "app/match/MatchContext.h"
#include "app/recipes/RecipeManager.h"
#include "app/shell/Main.h"
#include "engine/d2/particle_system.h"
#include "engine/game_object.h"
#include "engine/ui/label.h"
#include "engine/world.h"

namespace {

using app::GameOverText;
using app::I18n;
using app::Main;

// Texts for the four keys a result can have, so the expected words do not depend on the shipped
// translations.
constexpr const char* kTable =
    "<resources>"
    "<string id=\"endgame_level_complete\">Level complete</string>"
    "<string id=\"endgame_win\">You win</string>"
    "<string id=\"endgame_nice_try\">Nice try</string>"
    "<string id=\"endgame_defeated\">Defeated</string>"
    "</resources>";

class GameOverBanner : public ::testing::Test {
protected:
    // The tables are static, so those of an earlier test are dropped first. EXPECT is used because
    // a fatal ASSERT cannot return from a constructor.
    GameOverBanner() {
        I18n::resetForTests();
        EXPECT_TRUE(I18n::AddTable(kTable, "test table"));
    }
    // Language tables and the mode flag outlive the fixture; clearing them lets the next test
    // start in two-player mode.
    ~GameOverBanner() override {
        I18n::resetForTests();
        Main::isSinglePlayerFlow = false;
    }
    GameOverText* make() { return world.createUIObject("Banner")->addComponent<GameOverText>(); }
    // Steps whole frames until the time is reached, so the world may run up to about a frame
    // longer than asked. Callers leave a margin for that.
    void frames(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60)
            world.step(1.0 / 60);
    }
    eng::World world;
};

TEST_F(GameOverBanner, ShowsTheResultOfTheModeWithItsParticles) {
    struct Case {
        bool singlePlayer;
        bool won;
        const char* key;
        const char* shown;
    } cases[] = {{true, true, "endgame_level_complete", "Level complete"},
                 {true, false, "endgame_nice_try", "Nice try"},
                 {false, true, "endgame_win", "You win"},
                 {false, false, "endgame_defeated", "Defeated"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // DoGameOverText is told just the outcome; the mode has to come from this flag, which is
        // therefore set before the banner is made.
        Main::isSinglePlayerFlow = c.singlePlayer;
        GameOverText* banner = make();
        ASSERT_NE(banner->text, nullptr);
        ASSERT_NE(banner->winParticleSystem, nullptr);
        ASSERT_NE(banner->loseParticleSystem, nullptr);
        // A frame passes first, so a particle system that starts by itself would be caught here.
        world.step(1.0 / 60);
        EXPECT_FALSE(banner->winParticleSystem->isPlaying()) << "idle until the end";
        EXPECT_FALSE(banner->loseParticleSystem->isPlaying());

        banner->DoGameOverText(c.won);
        EXPECT_EQ(GameOverText::ResultKey(c.won, c.singlePlayer), c.key);
        EXPECT_EQ(banner->text->text(), c.shown);
        EXPECT_EQ(banner->winParticleSystem->isPlaying(), c.won);
        EXPECT_EQ(banner->loseParticleSystem->isPlaying(), !c.won);
    }
}

TEST_F(GameOverBanner, ALossTakesThePlainRecipeFontAndStaysAWinFadesOut) {
    // No banner is handed the recipe manager. It has to be registered in the attached match, with
    // its font named, before the loss is shown.
    auto* recipes = world.createObject("Recipes")->addComponent<app::RecipeManager>();
    app::MatchContext context(world);
    context.Attach();
    context.recipes.set(recipes);
    recipes->normalFont = "Fonts/plain-test";
    GameOverText* lost = make();
    GameOverText* won = make();
    lost->DoGameOverText(false);
    won->DoGameOverText(true);
    EXPECT_EQ(lost->fontMaterial(), "Fonts/plain-test");
    EXPECT_EQ(won->fontMaterial(), "");
    // The plain font is what the loss banner is drawn in, not only a name.
    EXPECT_NE(lost->text->outline(), won->text->outline());

    // Stops 0.1 seconds short of the delay, where the win must still be fully opaque.
    frames(GameOverText::kWinFadeDelay - 0.1);
    EXPECT_FLOAT_EQ(won->text->alpha(), 1);
    // Covers the rest of the delay and the whole fade, plus 0.1 seconds for frame rounding.
    frames(0.1 + GameOverText::kWinFadeSeconds + 0.1);
    EXPECT_FLOAT_EQ(won->text->alpha(), 0);
    EXPECT_FLOAT_EQ(lost->text->alpha(), 1);
}

TEST_F(GameOverBanner, ASceneLabelKeyedForTranslationIsReKeyed) {
    // Label and translation component are in place before the banner joins them, as on an object
    // from a scene. The banner must then use that label and change the key; a new text alone would
    // leave the old key behind for the next translation.
    eng::GameObject* object = world.createUIObject("SceneBanner");
    object->addComponent<eng::Label>()->setText("endgame_win");
    auto* localized = object->addComponent<app::LocalizedText>();
    auto* banner = object->addComponent<GameOverText>();
    banner->DoGameOverText(false);
    EXPECT_EQ(localized->localizationId(), "endgame_defeated");
    EXPECT_EQ(banner->text->text(), "Defeated");
}

}  // namespace

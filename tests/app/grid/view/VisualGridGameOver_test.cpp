// The end-of-match overlay: shown over the board, dark only for a loss, with
// the result banner bounced in; reached from the turn cycle's end of match.
#include <gtest/gtest.h>

#include <memory>

#include "BoardViewFixture.h"
#include "app/battle/BattleManager.h"
#include "app/battle/GameOverText.h"
#include "app/common/I18n.h"
#include "app/common/TransitionManager.h"
#include "app/match/PlayerManager.h"
#include "app/shell/Main.h"
#include "engine/d2/particle_system.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "pw/scheduling/Timer.h"

namespace {

using app::GameOverText;

// Sets up a finished-match scene: a transition manager, a local and a remote player, a player
// manager bound to the board's match context, a stage for the banner, and a settled board. A test
// picks the result through setDidWin on the local player. Without that call the match counts as
// lost.
class GameOverOverlay : public ::testing::Test {
protected:
    GameOverOverlay() {
        // The transition manager and the flow flag are static state that outlives a test, so they
        // are put into a known state before anything is built and the manager is reset again at
        // the end.
        app::TransitionManager::resetForTests();
        app::Main::isSinglePlayerFlow = false;
        transitions = b.world.createObject("Transitions")->addComponent<app::TransitionManager>();
        local = std::make_shared<app::Player>(true);
        other = std::make_shared<app::Player>(false);
        manager->InitializePlayers(local, other, 3);
        manager->setMatch(&b.context);
        // The banner is the match's stage's.
        b.context.stage.set(b.world.createObject("Battle")->addComponent<app::BattleManager>());
        b.build({"GVC", "VCG", "DGM"});
    }
    // A destructor's body runs before the members are destroyed, so both resets happen while the
    // board and its world still exist.
    ~GameOverOverlay() override {
        app::TransitionManager::resetForTests();
        pw::Timer::resetForTests();
    }
    eng::Image* overlay() const { return b.view->gameOverOverlay(); }
    GameOverText* banner() const { return dynamic_cast<GameOverText*>(b.view->gameOverText()); }
    // Needs a banner that has already been made, since the pointer is used without a check. Call
    // it after ShowGameOver or after the end of the match.
    std::string shown() const { return banner()->text->text(); }

    // Declared before the board, so it is destroyed after it. The view can therefore still
    // withdraw from a living manager when the board goes, unless a test drops the manager early.
    std::unique_ptr<app::PlayerManager> manager = std::make_unique<app::PlayerManager>();
    test::BoardView b;
    app::TransitionManager* transitions = nullptr;
    app::PlayerPtr local, other;
};

TEST_F(GameOverOverlay, AWinShowsTheBannerOverAnUndimmedBoard) {
    EXPECT_EQ(overlay(), nullptr) << "made only at the end";
    local->setDidWin(true);
    b.view->ShowGameOver();
    ASSERT_NE(overlay(), nullptr);
    ASSERT_NE(banner(), nullptr);
    EXPECT_TRUE(overlay()->enabled());
    EXPECT_TRUE(overlay()->gameObject().activeInHierarchy());
    // On a win the overlay is enabled and active but fully transparent, so the board keeps its
    // brightness behind the banner.
    EXPECT_FLOAT_EQ(overlay()->alpha(), 0);
    EXPECT_TRUE(banner()->gameObject().activeInHierarchy());
    EXPECT_EQ(shown(), app::I18n::GetString("endgame_win"));
    EXPECT_TRUE(banner()->winParticleSystem->isPlaying());

    b.step(30);  // the overlay's alpha is not faded back in
    EXPECT_FLOAT_EQ(overlay()->alpha(), 0);
    // The bounce has settled at full size after 30 frames, while the overlay has stayed clear.
    EXPECT_FLOAT_EQ(banner()->transform().localScale().x, 1);
}

TEST_F(GameOverOverlay, ALossFadesTheOverlayInAndBouncesTheBanner) {
    b.view->ShowGameOver();
    ASSERT_NE(overlay(), nullptr);
    const float dimmed = 0.6f;
    // Both start from nothing (their first step has already run).
    EXPECT_LT(overlay()->alpha(), 0.1f);
    EXPECT_LT(banner()->transform().localScale().x, 0.1f);
    EXPECT_EQ(shown(), app::I18n::GetString("endgame_defeated"));
    EXPECT_TRUE(banner()->loseParticleSystem->isPlaying());
    // The fixture's local player has not won, so the losing particles play and the winning ones
    // must stay still.
    EXPECT_FALSE(banner()->winParticleSystem->isPlaying());

    b.step(30);
    // Thirty frames are enough for both animations to end: the fade at its target alpha and the
    // banner at scale 1.
    EXPECT_FLOAT_EQ(overlay()->alpha(), dimmed);
    EXPECT_FLOAT_EQ(banner()->transform().localScale().x, 1);
}

TEST_F(GameOverOverlay, TheScenesOwnOverlayAndBannerAreUsed) {
    eng::GameObject* image = b.world.createUIObject("SceneOverlay");
    auto* sceneOverlay = image->addComponent<eng::Image>();
    sceneOverlay->setColor({0, 0, 0, 0.8f});
    // Starts disabled so that the later check proves ShowGameOver switches it on.
    sceneOverlay->setEnabled(false);
    auto* sceneBanner = b.world.createUIObject("SceneBanner")->addComponent<GameOverText>();
    b.view->SetGameOverOverlay(sceneOverlay);
    b.view->SetGameOverText(sceneBanner);
    b.view->ShowGameOver();
    EXPECT_EQ(overlay(), sceneOverlay);
    EXPECT_EQ(banner(), sceneBanner);
    EXPECT_TRUE(sceneOverlay->enabled());
    EXPECT_EQ(shown(), app::I18n::GetString("endgame_defeated"));
    // No overlay object of the view's own may appear in the world when the scene has supplied one.
    EXPECT_EQ(b.world.find("GameOverOverlay"), nullptr);
    b.step(30);
    // The fade ends at the alpha the scene's image was given, 0.8, and not at the 0.6 of the
    // overlay made by the view.
    EXPECT_FLOAT_EQ(sceneOverlay->alpha(), 0.8f);
}

TEST_F(GameOverOverlay, WithoutTransitionsOrAManagerItShowsALossAtOnce) {
    b.world.destroyImmediate(&transitions->gameObject());
    // With the manager gone there is no result to ask for, and the view falls back to the defeat
    // text.
    manager.reset();
    b.view->ShowGameOver();
    ASSERT_NE(overlay(), nullptr);
    EXPECT_TRUE(banner()->gameObject().activeInHierarchy());
    // No frame is stepped after ShowGameOver. Scale 1 and alpha 0.6 must be there at once, because
    // without a transition manager nothing would animate them later.
    EXPECT_FLOAT_EQ(banner()->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(overlay()->alpha(), 0.6f);
    EXPECT_EQ(shown(), app::I18n::GetString("endgame_defeated"));
}

TEST_F(GameOverOverlay, TheTurnCyclesEndOfMatchReachesItUntilTheViewGoes) {
    // The manager reaches the overlay through a function the view has registered with it, so it
    // must be set before the match ends.
    ASSERT_TRUE(manager->View().showGameOver);
    local->setDidWin(true);
    manager->OnMatchEnd();  // no likes meter filling: the two-player end shows now
    ASSERT_NE(overlay(), nullptr);
    EXPECT_TRUE(overlay()->enabled());
    EXPECT_EQ(shown(), app::I18n::GetString("endgame_win"));

    b.world.destroy(&b.view->gameObject());
    b.step();
    // Once the view is destroyed its function must be empty again. Otherwise the turn cycle would
    // call into an object that no longer exists.
    EXPECT_FALSE(manager->View().showGameOver);
}

}  // namespace

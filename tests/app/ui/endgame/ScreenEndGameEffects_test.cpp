// The end screen's effects and stats panel: each seasoning shows its own
// frame of the burst's sheet, and the revealed one is thrown; the title's
// star burst is the win's or the loss's and ends with the title; the
// finale plays when the reveal ends; the stats panel slides to 0 and back to -622,
// a slide stopped by the next; the currency bar stays while the reveal
// still counts the rewards up; a press throws confetti at the touch point;
// the sauce panel moves clear of a notch only on a notched device.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/common/ConstantsApp.h"
#include "app/data/save/CollectionFixture.h"
#include "app/data/save/PlayerData.h"
#include "app/match/Player.h"
#include "app/states/GameStateResults.h"
#include "app/ui/currency/ScreenInventoryDisplay.h"
#include "app/ui/endgame/ScreenEndGame.h"
#include "engine/application.h"
#include "engine/d2/particle_system.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/label.h"
#include "pw/scheduling/Timer.h"
#include "pw/scheduling/UnscaledUpdate.h"

namespace {

using app::ScreenEndGame;

// Fills the results state's fields directly, so the end screen finds a finished match without one
// being played. Despite the name it also stands for a loss when given false. Gravy is the only
// seasoning.
class EffectsWonMatch : public app::GameStateResultsPvp {
public:
    explicit EffectsWonMatch(bool won = true) {
        playerWonThisMatch_ = won;
        seasoningTypes_ = {app::SeasoningTileType::Gravy};
        localPlayer_ = std::make_shared<app::Player>(true);
        otherPlayer_ = std::make_shared<app::Player>(false);
    }
};

class EndGameEffectsTest : public test::CollectionFixture {
protected:
    // Timers and the notch flag are global, so they are put back around each test to keep one from
    // affecting the next.
    EndGameEffectsTest() { pw::Timer::resetForTests(); }
    ~EndGameEffectsTest() override {
        pw::Timer::resetForTests();
        app::ConstantsApp::deviceHasScreenNotch = false;
    }
    // Runs no frame, so a test can still attach parts to the screen before its first one. The
    // panel's x of 12 is there to show that a slide moves only y.
    ScreenEndGame* make() {
        world.createObject("Results")->addComponent<EffectsWonMatch>();
        screen = world.createUIObject("End")->addComponent<ScreenEndGame>();
        screen->statsPanel = world.createUIObject("StatsPanel", &screen->gameObject());
        panel()->setAnchoredPosition({12, ScreenEndGame::kStatsClosedY});
        return screen;
    }
    eng::RectTransform* panel() { return screen->statsPanel->rectTransform(); }
    // A reward label two levels below its item's container, reading "0".
    eng::Label* item(const char* name) {
        // The label sits two levels down, so code that looks for the item's container has to climb
        // past the box.
        eng::GameObject* container = world.createUIObject(name);
        eng::GameObject* box = world.createUIObject("Box", container);
        auto* label = world.createUIObject("Count", box)->addComponent<eng::Label>();
        label->setText("0");
        return label;
    }
    eng::ParticleSystem* effect(const char* name, eng::GameObject* parent) {
        auto* ps = world.createUIObject(name, parent)->addComponent<eng::ParticleSystem>();
        // With no play on awake, a living system is proof that the screen started it.
        ps->playOnAwake = false;
        ps->looping = false;
        // Emits for 0.2 seconds at 100 a second, about 20 particles, and then stops, as it does
        // not loop. The particles live on, so isAlive() still answers long after isPlaying() would
        // have turned false.
        ps->duration = 0.2f;
        ps->emissionRate = 100;
        ps->startLifetime = 60;  // still alive when the reveal is over
        return ps;
    }
    // The screen of a finished match with every effect the template gives.
    void makeWithEffects(bool won) {
        // The results state has to exist before the screen's first frame.
        world.createObject("Results")->addComponent<EffectsWonMatch>(won);
        screen = world.createUIObject("End")->addComponent<ScreenEndGame>();
        eng::GameObject* root = &screen->gameObject();
        // Gravy's slot, the same as in the table of burst frames below; the reward labels are
        // stored by slot.
        constexpr int gravy = 2;
        screen->seasoningRewards[gravy] = item("Gravy");
        screen->seasoningRewardsStats[gravy] = item("GravyStat");
        screen->coinRewards = item("Coins");
        screen->coinRewardsStats = item("CoinsStat");
        // The burst holds two systems and their order matters: the seasoning is thrown by the last
        // one, so Sparks is created first.
        eng::GameObject* burst = world.createUIObject("SeasoningBurst", root);
        sparks = effect("Sparks", burst);
        seasoning = effect("Seasoning", burst);
        screen->seasoningBursts = {burst};
        // Index 0 is the loss's burst and index 1 the win's.
        for (int i = 0; i < 2; ++i) {
            eng::GameObject* star = world.createUIObject("StarBurst", root);
            stars[i] = effect("Stars", star);
            screen->starBursts[static_cast<std::size_t>(i)] = star;
        }
        screen->coinBurst = &effect("CoinBurst", root)->gameObject();
        screen->endGameParticleSystems = {effect("Finale0", root), effect("Finale1", root)};
        // The first frame comes only now, when every effect is attached.
        frame();
    }
    // The reveal runs on unscaled time, so that update is raised by hand, a sixtieth of a second
    // at a time, before each frame.
    void tick() {
        pw::unscaledUpdateEvent().raise(1.0f / 60);
        frame();
    }
    // The limit of 2000 ticks, about 33 seconds, keeps a stuck reveal from hanging the test, and
    // it stays below the particles' 60-second life. Reaching it is not reported here, so a test
    // that depends on the end has to check IntroAnimationDone().
    void revealToTheEnd() {
        for (int n = 0; !screen->IntroAnimationDone() && n < 2000; ++n)
            tick();
    }
    eng::ParticleSystem* sparks = nullptr;
    eng::ParticleSystem* seasoning = nullptr;
    eng::ParticleSystem* stars[2] = {};
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    ScreenEndGame* screen = nullptr;
};

struct SeasoningFrameCase {
    int slot;
    int frame;
};

class SeasoningBurstFrames : public ::testing::TestWithParam<SeasoningFrameCase> {};

TEST_P(SeasoningBurstFrames, EachSeasoningHasItsFrame) {
    const auto [slot, frame] = GetParam();
    EXPECT_EQ(ScreenEndGame::SeasoningBurstFrame(slot), frame);
    // The position lands inside that frame of the 25.
    const float position = ScreenEndGame::SeasoningBurstFramePosition(slot);
    // The position is a fraction of the sheet, nudged slightly past the frame's start so that
    // rounding cannot drop it into the frame before. For gravy, 7 / 24.9975 * 25 is about 7.0007,
    // which floors to 7.
    EXPECT_EQ(static_cast<int>(std::floor(position * ScreenEndGame::kSeasoningSheetFrames)), frame);
}

INSTANTIATE_TEST_SUITE_P(Slots, SeasoningBurstFrames,
                         ::testing::Values(SeasoningFrameCase{0, 3},  // Ketchup
                                           SeasoningFrameCase{1, 1},  // Basil
                                           SeasoningFrameCase{2, 7},  // Gravy
                                           SeasoningFrameCase{3, 8},  // Sprinkles
                                           SeasoningFrameCase{4, 2},  // Caviar
                                           SeasoningFrameCase{5, 9},  // Gold
                                           SeasoningFrameCase{6, 4},  // Mayo
                                           SeasoningFrameCase{7, 6},  // Mustard
                                           SeasoningFrameCase{8, 5}   // Chocolate
                                           ));

// Slots run from 0 to 8, so -1 and 9 are the nearest ones outside. The position falls back to 0,
// the sheet's first frame, which no seasoning in the table uses.
TEST(SeasoningBurstFrame, NoSlotNoFrame) {
    EXPECT_EQ(ScreenEndGame::SeasoningBurstFrame(-1), -1);
    EXPECT_EQ(ScreenEndGame::SeasoningBurstFrame(9), -1);
    EXPECT_EQ(ScreenEndGame::SeasoningBurstFramePosition(9), 0);
}

TEST_F(EndGameEffectsTest, TheRevealedSeasoningIsThrownWithItsFrame) {
    makeWithEffects(true);
    // The seasoning leads the reveal, and nothing may be thrown before its step comes.
    ASSERT_EQ(screen->RewardTypes().front(), ScreenEndGame::END_GAME_REWARD::SEASONING);
    EXPECT_FALSE(seasoning->isAlive());
    revealToTheEnd();
    EXPECT_TRUE(seasoning->isAlive());
    EXPECT_TRUE(sparks->isAlive());
    // Only the last system throws the seasoning: gravy's frame, 7.
    EXPECT_FLOAT_EQ(seasoning->sheetFrame, 7 / 24.9975f);
    EXPECT_FLOAT_EQ(sparks->sheetFrame, 0);
}

TEST_F(EndGameEffectsTest, TheTitlesStarBurstIsTheResultsAndEndsWithTheTitle) {
    // The loss runs first, then the win, each with its own screen and results state.
    for (const bool won : {false, true}) {
        makeWithEffects(won);
        EXPECT_TRUE(stars[won ? 1 : 0]->isPlaying()) << (won ? "won" : "lost");
        EXPECT_FALSE(stars[won ? 0 : 1]->isAlive()) << (won ? "won" : "lost");
        screen->OnClickSkipAnimationStep();  // the reveal starts
        // The stars would live for 60 seconds, so not being alive means that they were cleared,
        // not merely that emission stopped.
        EXPECT_FALSE(stars[won ? 1 : 0]->isAlive()) << (won ? "won" : "lost");
        world.destroy(&screen->gameObject());
        // The results object was made inside makeWithEffects and no pointer to it was kept, so it
        // is looked up by type. It must be gone before the next pass, or the new screen could find
        // the old result.
        for (auto* results : world.findComponents<EffectsWonMatch>())
            world.destroy(&results->gameObject());
        frame();
    }
}

TEST_F(EndGameEffectsTest, TheFinalePlaysWhenTheRevealEnds) {
    makeWithEffects(true);
    // One tick into the reveal the finale must still be silent.
    tick();
    for (eng::ParticleSystem* finale : screen->endGameParticleSystems)
        EXPECT_FALSE(finale->isAlive());
    revealToTheEnd();
    // Tells a reveal that ran out of ticks from a finale that failed to play.
    ASSERT_TRUE(screen->IntroAnimationDone());
    for (eng::ParticleSystem* finale : screen->endGameParticleSystems)
        EXPECT_TRUE(finale->isAlive());
}

TEST_F(EndGameEffectsTest, TheStatsPanelOpensToZeroAndClosesToItsPlaceBelow) {
    make();
    frame();
    // The currency bar is found as a world service, so it gets a frame to start before the stats
    // are opened.
    world.createUIObject("Bar")->addComponent<app::ScreenInventoryDisplay>();
    frame();
    screen->OnClickOpenStats();
    // Thirty frames are more than the slide takes, so it has come to rest.
    frames(30);
    EXPECT_FALSE(screen->StatsSliding());
    EXPECT_FLOAT_EQ(panel()->anchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(panel()->anchoredPosition().x, 12);
    // Mid-reveal the bar stays: it still counts the rewards up.
    screen->OnClickCloseStats();
    frames(30);
    EXPECT_FLOAT_EQ(panel()->anchoredPosition().y, ScreenEndGame::kStatsClosedY);
    // Closing the panel could take the bar away with it; it must remain, because the reveal has
    // not finished, as the next line confirms.
    EXPECT_NE(world.service<app::ScreenInventoryDisplay>(), nullptr);
    EXPECT_FALSE(screen->IntroAnimationDone());
}

TEST_F(EndGameEffectsTest, ASlideIsStoppedByTheNext) {
    make();
    frame();
    world.createUIObject("Bar")->addComponent<app::ScreenInventoryDisplay>();
    frame();
    screen->OnClickOpenStats();
    // Three frames leave the opening slide halfway, so the close has a running one to stop.
    frames(3);
    EXPECT_TRUE(screen->StatsSliding());
    screen->OnClickCloseStats();
    frames(30);
    // Only the close ran to its end: the open's later frames never pulled it back.
    EXPECT_FLOAT_EQ(panel()->anchoredPosition().y, ScreenEndGame::kStatsClosedY);
}

TEST_F(EndGameEffectsTest, APressThrowsConfettiWhereThePlayerTouched) {
    make();
    auto* confetti = world.createUIObject("Confetti", &screen->gameObject())
                         ->addComponent<eng::ParticleSystem>();
    confetti->playOnAwake = false;
    screen->confettiParticleSystem = confetti;
    frame();
    // The input event carries no position, so the pointer is moved first and the effect has to
    // read it from the world's input.
    world.input().pointerMove({300, 1200});
    screen->OnEventInput(pw::INPUT_TYPE::MOUSE_L, false);  // a release throws nothing
    EXPECT_FALSE(confetti->isPlaying());
    screen->OnEventInput(pw::INPUT_TYPE::MOUSE_L, true);
    EXPECT_TRUE(confetti->isPlaying());
    // The confetti's world position equals the touch point in screen pixels, with no offset or
    // scale between them.
    EXPECT_FLOAT_EQ(confetti->transform().position().x, 300);
    EXPECT_FLOAT_EQ(confetti->transform().position().y, 1200);
}

TEST_F(EndGameEffectsTest, TheSaucePanelMovesDownByTheNotchOnlyOnANotchedDevice) {
    for (const bool notched : {false, true}) {
        // The safe area is the same in both passes, so this flag alone decides whether the panel
        // moves.
        app::ConstantsApp::deviceHasScreenNotch = notched;
        eng::Application application(".", ".", "en_GB");
        application.setScreenSize(1080, 1920);
        // The area is 1820 high on a screen of 1920. With the notch the panel goes down by 96,
        // from 760 to 664, not by the full 100.
        application.setSafeArea({0, 0, 1080, 1820});  // 100 below the top
        world.setService(&application);
        auto* end = world.createUIObject("End")->addComponent<ScreenEndGame>();
        end->sauceCont = world.createUIObject("Sauce", &end->gameObject());
        end->sauceCont->rectTransform()->setAnchoredPosition({-405, 760});
        frame();
        EXPECT_FLOAT_EQ(end->sauceCont->rectTransform()->anchoredPosition().y,
                        notched ? 760 - 96 : 760)
            << (notched ? "notched" : "no notch");
        // The screen is destroyed and a frame run while the application is still registered. The
        // service is then cleared, as it points to a local object that ends with this pass.
        world.destroy(&end->gameObject());
        frame();
        world.setService<eng::Application>(nullptr);
    }
}

}  // namespace

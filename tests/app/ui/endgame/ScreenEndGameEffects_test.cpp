// The end screen's effects and stats panel: each seasoning shows its own
// frame of the burst's sheet; the stats panel slides to 0 and back to -622,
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
#include "pw/scheduling/Timer.h"

namespace {

using app::ScreenEndGame;

class EffectsWonMatch : public app::GameStateResultsPvp {
public:
    EffectsWonMatch() {
        playerWonThisMatch_ = true;
        localPlayer_ = std::make_shared<app::Player>(true);
        otherPlayer_ = std::make_shared<app::Player>(false);
    }
};

class EndGameEffectsTest : public test::CollectionFixture {
protected:
    EndGameEffectsTest() { pw::Timer::resetForTests(); }
    ~EndGameEffectsTest() override {
        pw::Timer::resetForTests();
        app::ConstantsApp::deviceHasScreenNotch = false;
    }
    ScreenEndGame* make() {
        world.createObject("Results")->addComponent<EffectsWonMatch>();
        screen = world.createUIObject("End")->addComponent<ScreenEndGame>();
        screen->statsPanel = world.createUIObject("StatsPanel", &screen->gameObject());
        panel()->setAnchoredPosition({12, ScreenEndGame::kStatsClosedY});
        return screen;
    }
    eng::RectTransform* panel() { return screen->statsPanel->rectTransform(); }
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

TEST(SeasoningBurstFrame, NoSlotNoFrame) {
    EXPECT_EQ(ScreenEndGame::SeasoningBurstFrame(-1), -1);
    EXPECT_EQ(ScreenEndGame::SeasoningBurstFrame(9), -1);
    EXPECT_EQ(ScreenEndGame::SeasoningBurstFramePosition(9), 0);
}

TEST_F(EndGameEffectsTest, TheStatsPanelOpensToZeroAndClosesToItsPlaceBelow) {
    make();
    frame();
    world.createUIObject("Bar")->addComponent<app::ScreenInventoryDisplay>();
    frame();
    screen->OnClickOpenStats();
    frames(30);
    EXPECT_FALSE(screen->StatsSliding());
    EXPECT_FLOAT_EQ(panel()->anchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(panel()->anchoredPosition().x, 12);
    // Mid-reveal the bar stays: it still counts the rewards up.
    screen->OnClickCloseStats();
    frames(30);
    EXPECT_FLOAT_EQ(panel()->anchoredPosition().y, ScreenEndGame::kStatsClosedY);
    EXPECT_NE(world.service<app::ScreenInventoryDisplay>(), nullptr);
    EXPECT_FALSE(screen->IntroAnimationDone());
}

TEST_F(EndGameEffectsTest, ASlideIsStoppedByTheNext) {
    make();
    frame();
    world.createUIObject("Bar")->addComponent<app::ScreenInventoryDisplay>();
    frame();
    screen->OnClickOpenStats();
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
    world.input().pointerMove({300, 1200});
    screen->OnEventInput(pw::INPUT_TYPE::MOUSE_L, false);  // a release throws nothing
    EXPECT_FALSE(confetti->isPlaying());
    screen->OnEventInput(pw::INPUT_TYPE::MOUSE_L, true);
    EXPECT_TRUE(confetti->isPlaying());
    EXPECT_FLOAT_EQ(confetti->transform().position().x, 300);
    EXPECT_FLOAT_EQ(confetti->transform().position().y, 1200);
}

TEST_F(EndGameEffectsTest, TheSaucePanelMovesDownByTheNotchOnlyOnANotchedDevice) {
    for (const bool notched : {false, true}) {
        app::ConstantsApp::deviceHasScreenNotch = notched;
        eng::Application application(".", ".", "en_GB");
        application.setScreenSize(1080, 1920);
        application.setSafeArea({0, 0, 1080, 1820});  // 100 below the top
        world.setService(&application);
        auto* end = world.createUIObject("End")->addComponent<ScreenEndGame>();
        end->sauceCont = world.createUIObject("Sauce", &end->gameObject());
        end->sauceCont->rectTransform()->setAnchoredPosition({-405, 760});
        frame();
        EXPECT_FLOAT_EQ(end->sauceCont->rectTransform()->anchoredPosition().y,
                        notched ? 760 - 96 : 760)
            << (notched ? "notched" : "no notch");
        world.destroy(&end->gameObject());
        frame();
        world.setService<eng::Application>(nullptr);
    }
}

}  // namespace

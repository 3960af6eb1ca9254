// The end screen's reveal: a tap hurries the title and each item, never
// past the last; every reward is credited and saved on the first frame, so
// a hurried coin step or a screen gone mid-reveal loses nothing; the start
// timers end with the screen; only the screen's own video doubles, once;
// the quest cards that moved come after the experience bar.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/data/save/CollectionFixture.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/match/Player.h"
#include "app/states/GameStateResults.h"
#include "app/ui/ads/ScreenAdvertisementMock.h"
#include "app/ui/endgame/ScreenEndGame.h"
#include "engine/game_object.h"
#include "engine/ui/label.h"
#include "pw/scheduling/Timer.h"
#include "pw/scheduling/UnscaledUpdate.h"

namespace {

using app::FLOW;
using app::ScreenEndGame;
using Reward = ScreenEndGame::END_GAME_REWARD;

class WonMatch : public app::GameStateResultsPvp {
public:
    WonMatch() {
        playerWonThisMatch_ = true;
        localPlayer_ = std::make_shared<app::Player>(true);
        otherPlayer_ = std::make_shared<app::Player>(false);
    }
};

class EndGameRevealTest : public test::CollectionFixture {
protected:
    EndGameRevealTest() {
        pw::Timer::resetForTests();
        player().setTutorialStep(app::TUTORIAL_STEP::KINGDOM_UNLOCK);
        player().setCoins(100);
    }
    ~EndGameRevealTest() override {
        pw::Timer::resetForTests();
        app::ScreenAdvertisementMock::eventDispatchAdvertisementReward.clear();
    }
    // A reward label two levels below its item's container, reading "0".
    eng::Label* item(const std::string& name) {
        eng::GameObject* container = world.createUIObject(name);
        eng::GameObject* box = world.createUIObject("Box", container);
        auto* label = world.createUIObject("Count", box)->addComponent<eng::Label>();
        label->setText("0");
        return label;
    }
    ScreenEndGame* open() {
        world.createObject("Results")->addComponent<WonMatch>();
        screen = world.createUIObject("End")->addComponent<ScreenEndGame>();
        screen->coinRewards = item("Coins");
        screen->coinRewardsStats = item("CoinsStat");
        screen->diamondRewards = item("Diamonds");
        screen->diamondRewardsStats = item("DiamondsStat");
        frame();
        return screen;
    }
    // One frame as the application root runs it: the unscaled tick first.
    void tick() {
        pw::unscaledUpdateEvent().raise(1.0f / 60);
        frame();
    }
    // Frames until the reveal is over, at most `limit`.
    int framesToTheEnd(int limit = 2000) {
        int n = 0;
        while (!screen->IntroAnimationDone() && n < limit) {
            tick();
            ++n;
        }
        return n;
    }
    ScreenEndGame* screen = nullptr;
};

TEST_F(EndGameRevealTest, TheFirstWinRevealsItsCoinsThenItsDiamondsAfterTheTitle) {
    open();
    ASSERT_EQ(screen->RewardTypes(), (std::vector<Reward>{Reward::COINS, Reward::DIAMONDS}));
    EXPECT_TRUE(screen->TitlePhase());
    framesToTheEnd();
    EXPECT_TRUE(screen->IntroAnimationDone());
    EXPECT_EQ(screen->NextAnimationStep(), 2);
}

TEST_F(EndGameRevealTest, AHurriedCoinStepKeepsItsCoins) {
    open();
    const int diamonds = player().Diamonds();
    screen->OnClickSkipAnimationStep();  // the title
    frame();
    screen->OnClickSkipAnimationStep();  // within the coin step's first 0.2 s
    framesToTheEnd();
    EXPECT_EQ(player().Coins(), 150);
    EXPECT_EQ(player().Diamonds(), diamonds) << "already credited on the first frame";
    EXPECT_EQ(screen->coinsEarned(), 50);
}

TEST_F(EndGameRevealTest, QuickTapsNeverPushPastTheLastItem) {
    open();
    for (int i = 0; i < 400 && !screen->IntroAnimationDone(); ++i) {
        screen->OnClickSkipAnimationStep();
        screen->OnClickSkipAnimationStep();
        frame();
        ASSERT_LE(screen->NextAnimationStep(), 2);
    }
    EXPECT_TRUE(screen->IntroAnimationDone());
    screen->OnClickSkipAnimationStep();
    frame();
    EXPECT_EQ(screen->NextAnimationStep(), 2) << "after the reveal a tap does nothing";
}

TEST_F(EndGameRevealTest, TheStartTimersEndWithTheScreen) {
    const std::size_t before = pw::Timer::pendingCount();
    open();
    EXPECT_EQ(pw::Timer::pendingCount(), before + 2);
    world.destroyImmediate(&screen->gameObject());
    EXPECT_EQ(pw::Timer::pendingCount(), before);
    for (int i = 0; i < 240; ++i)
        tick();  // past both delays: nothing runs on the screen gone
}

TEST_F(EndGameRevealTest, AScreenGoneMidRevealLosesNothing) {
    const int level = player().Level();
    const float exp = player().Exp();
    open();
    screen->OnClickSkipAnimationStep();
    frame();
    world.destroyImmediate(&screen->gameObject());
    EXPECT_EQ(player().Coins(), 150);
    EXPECT_EQ(player().GetKingdom()->Wins(), 1);
    EXPECT_EQ(player().GetKingdom()->Stars(), 2);
    EXPECT_TRUE(player().Level() > level || player().Exp() > exp) << "the match's experience";
}

TEST_F(EndGameRevealTest, OnlyItsOwnVideoDoublesAndOnlyOnce) {
    open();
    framesToTheEnd();
    // A video opened by another screen (a sauce video) pays this one nothing.
    app::ScreenAdvertisementMock::eventDispatchAdvertisementReward.raise();
    EXPECT_EQ(player().Coins(), 150);
    flows.clear();
    screen->OnClickEarn();
    EXPECT_EQ(flows, std::vector<FLOW>{FLOW::ADVERTISEMENT_OPEN});
    app::ScreenAdvertisementMock::eventDispatchAdvertisementReward.raise();
    app::ScreenAdvertisementMock::eventDispatchAdvertisementReward.raise();
    EXPECT_EQ(player().Coins(), 200);
    EXPECT_TRUE(screen->BonusRewardClaimed());
    EXPECT_EQ(screen->coinRewards->text(), "100");
    screen->OnClickEarn();
    EXPECT_EQ(std::count(flows.begin(), flows.end(), FLOW::ADVERTISEMENT_OPEN), 1)
        << "no second video";
}

}  // namespace

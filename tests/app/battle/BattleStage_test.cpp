// The stage built without art (no asset store, rig-less figures): the
// lines, the serving flags and their order, the heart, the pan, the tablet
// shape, and a pool drained by rapid bites.
#include <gtest/gtest.h>

#include "app/avatar/PlayerSpine.h"
#include "app/battle/BattleManager.h"
#include "app/battle/CustomerSpine.h"
#include "app/match/MatchContext.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "app/shell/Main.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "pw/random/Random.h"

namespace {

using app::BattleManager;

// Builds a two-player match with the local player as turn owner. Tests that need a campaign level
// set the flow flag and the players themselves before they call build().
class BattleStageTest : public ::testing::Test {
protected:
    BattleStageTest() {
        pw::Random::resetForTests(3);
        app::Main::isSinglePlayerFlow = false;
        local->setIsLocal(true);
        manager.InitializePlayers(local, other, 3);
        manager.setTurnOwner(local);
        context.Attach();
        manager.setMatch(&context);
    }
    // The flag is static, so a campaign test would otherwise leave it set for whatever test runs
    // next.
    ~BattleStageTest() override { app::Main::isSinglePlayerFlow = false; }

    BattleManager* build(float aspect = 1080.0f / 1920.0f) {
        eng::GameObject* object = world.createObject("BattleManager");
        // The object stays inactive until cameraAspect is set, so whatever runs on activation or
        // in Initialize already sees the test's aspect.
        object->setActive(false);
        auto* stage = object->addComponent<BattleManager>();
        stage->cameraAspect = [aspect] { return aspect; };
        object->setActive(true);
        stage->Initialize();
        return stage;
    }
    // Runs whole frames until the time is covered, rounding up: 0.32 s is 19.2 frames, so 20 are
    // run.
    void frames(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60)
            world.step(1.0 / 60);
    }

    // The context is built from the world, so the world has to be declared first; it is then also
    // destroyed after it.
    eng::World world;
    app::MatchContext context{world};
    app::PlayerManager manager;
    std::shared_ptr<app::Player> local = std::make_shared<app::Player>(true);
    std::shared_ptr<app::Player> other = std::make_shared<app::Player>(false);
};

TEST_F(BattleStageTest, BothLinesHoldFourAndOneCustomerIsSpare) {
    BattleManager* stage = build();
    EXPECT_EQ(stage->localCustomerSpines().size(), 4u);
    EXPECT_EQ(stage->remoteCustomerSpines().size(), 4u);
    EXPECT_EQ(stage->customerPool().size(), 1u);
    ASSERT_NE(stage->localPlayerAvatar(), nullptr);
    ASSERT_NE(stage->remotePlayerAvatar(), nullptr);
    EXPECT_LT(stage->remotePlayerAvatar()->transform().localScale().x, 0) << "mirrored";
    EXPECT_EQ(stage->GetCustomerAt(3), stage->localCustomerSpines()[3].get());
    eng::LogCapture log;
    EXPECT_EQ(stage->GetCustomerAt(4), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "WARNING! Customer requested does not exist.");
}

// ServeCustomer only notes that the board is idle while food is still in the air. The arrival of
// the last food then does the serve: it clears both waiting flags, sends the heart and moves the
// line.
TEST_F(BattleStageTest, TheServeWaitsForTheLastFoodThenTheLineMovesOn) {
    BattleManager* stage = build();
    app::CustomerSpine* head = stage->CurrentCustomer();
    stage->PrepServeStart(true);
    stage->TweenTileToPlayer(app::TileType::TileMeat, {0, 0});
    stage->TweenTileToPlayer(app::TileType::TileDairy, {0, 0});
    EXPECT_TRUE(stage->WaitingToFeedCustomers());
    frames(0.32);  // every flight has started (delays up to 0.3 s)
    EXPECT_TRUE(stage->FlagWaitingToServe);
    stage->ServeCustomer(true);  // the board is idle; food still flies
    EXPECT_TRUE(stage->visualGridIsIdle());
    EXPECT_FALSE(stage->FlagServingCustomers);
    frames(0.6);  // the last arrival serves
    EXPECT_FALSE(stage->WaitingToFeedCustomers());
    EXPECT_FALSE(stage->visualGridIsIdle());
    EXPECT_FALSE(stage->FlagWaitingToServe);
    // Rig-less figures finish the bite at once: the head walks off.
    EXPECT_TRUE(stage->FlagServingCustomers);
    EXPECT_NE(stage->CurrentCustomer(), head);
    EXPECT_EQ(stage->heartsSent(), 1);
    frames(1.0);
    EXPECT_FALSE(stage->FlagServingCustomers);
    EXPECT_EQ(stage->customersServed(), 1);
    // The serving side's own count, read by the end screen's stats.
    EXPECT_EQ(local->CustomersServed, 1);
    EXPECT_EQ(other->CustomersServed, 0);
    EXPECT_EQ(stage->localCustomerSpines().size(), 4u);
}

// With no food waiting the call must leave no idle mark behind, or the next food to land would
// serve without the board having reported.
TEST_F(BattleStageTest, NoFoodNoServe) {
    BattleManager* stage = build();
    stage->ServeCustomer(true);
    EXPECT_FALSE(stage->FlagServingCustomers);
    EXPECT_FALSE(stage->visualGridIsIdle());
}

TEST_F(BattleStageTest, CampaignServesSendNoHeart) {
    app::Main::isSinglePlayerFlow = true;
    BattleManager* stage = build();
    // Stands in for food that has landed, so the serve goes through at once without any flight.
    stage->FlagWaitingToServe = true;
    stage->ServeCustomer(true);
    EXPECT_EQ(stage->heartsSent(), 0);
    EXPECT_TRUE(stage->FlagServingCustomers) << "the line still moves";
}

TEST_F(BattleStageTest, AtTheMatchEndNoCustomerMoves) {
    BattleManager* stage = build();
    manager.setIsMatchEnd(true);
    app::CustomerSpine* head = stage->CurrentCustomer();
    stage->MoveCustomersInLine(true, 1, false);
    EXPECT_EQ(stage->CurrentCustomer(), head);
}

// Rapid recipe bites draw faster than walking customers come back.
TEST_F(BattleStageTest, AnEmptyPoolAddsACustomerAndSaysSoOnce) {
    BattleManager* stage = build();
    eng::LogCapture log;
    // No frame runs between the six bites, so no customer can finish walking off and return, and
    // the one spare is soon used up. The last argument is true for bites 0 to 4 and false for bite
    // 5, which alone ends the serve.
    for (int bite = 0; bite < 6; ++bite)
        stage->MoveCustomersInLine(true, 0.25f, bite < 5);
    EXPECT_EQ(stage->localCustomerSpines().size(), 4u);
    EXPECT_GT(stage->poolReuses(), 0);
    int said = 0;
    // Each line that holds the text adds 1, so the sum is the number of times the message was
    // logged.
    for (const auto& line : log.lines())
        said += line.text.find("customer pool is empty") != std::string::npos;
    EXPECT_EQ(said, 1);
    frames(1.0);
    EXPECT_EQ(stage->customersServed(), 1) << "only the last bite's walk ends the serve";
}

TEST_F(BattleStageTest, TabletShapeIncludesBothEnds) {
    for (float aspect : {0.66f, 0.75f}) {
        BattleManager* stage = build(aspect);
        EXPECT_TRUE(stage->isTabletAspectRatio()) << aspect;
        EXPECT_EQ(stage->GetLocalCustomerPos(1), (eng::Vec2{-700, 45}));
        // The stage is destroyed and a frame run before the next one is built, so that two stages
        // do not work on the same context.
        world.destroy(&stage->gameObject());
        world.step(1.0 / 60);
    }
    EXPECT_FALSE(build(0.5625f)->isTabletAspectRatio());
}

// Raising true pans towards the right target and false towards the left. After 0.2 s the first pan
// is still on its way, and the second must take over from there and end exactly on the left
// target.
TEST_F(BattleStageTest, ASecondTurnChangeDuringAPanStartsFromWhereTheFirstIs) {
    BattleManager* stage = build();
    app::PlayerManager::PlayerTransition.raise(true);
    frames(0.2);
    const eng::Vec2 between = stage->BackgroundParent()->anchoredPosition();
    EXPECT_NE(between, stage->rightScreenBoundTarget());
    app::PlayerManager::PlayerTransition.raise(false);
    EXPECT_TRUE(stage->Panning());
    frames(1.0);
    EXPECT_FALSE(stage->Panning()) << "both pans ended";
    EXPECT_EQ(stage->BackgroundParent()->anchoredPosition(), stage->leftScreenBoundTarget());
}

}  // namespace

namespace {

// On a level that counts served meals only the asked-for food flies, twice
// as fast, counts when it leaves the board and bursts where it lands.
TEST_F(BattleStageTest, OnlyTheRequestedMealFliesAndBurstsWhereItLands) {
    app::Main::isSinglePlayerFlow = true;
    manager.InitializePlayers(local, nullptr, 3);
    manager.setTurnOwner(local);
    local->Score().AddSinglePlayerObjective(app::SinglePlayerObjectiveType::ServeMeals, 5);
    // The draw is fixed before the request is queued, because the request is drawn from it. It is
    // static as well, so the test sets it back to null at its end.
    app::Score::customerDraw = [](int) { return 0; };  // every request: the first kind
    local->Score().EnqueueCustomerRequest();
    const app::TileType asked = local->Score().GetCurrentCustomerRequest();
    ASSERT_NE(asked, app::TileType::TileBlank);
    BattleManager* stage = build();
    // Picks a food that is sure to differ from the one asked for. The name hides the fixture's
    // second player inside this test.
    const app::TileType other =
        asked == app::TileType::TileMeat ? app::TileType::TileVeg : app::TileType::TileMeat;
    stage->TweenTileToPlayer(other, {0, 0});
    EXPECT_EQ(stage->foodFlightsStarted(), 0) << "not asked for";
    stage->TweenTileToPlayer(asked, {0, 0});
    EXPECT_EQ(stage->foodFlightsStarted(), 1);
    // The objective falls from 5 to 4 as soon as the flight starts. The burst is counted only
    // after the landing, below.
    EXPECT_FLOAT_EQ(local->Score().ObjectiveTotals().at(app::SinglePlayerObjectiveType::ServeMeals),
                    4);
    frames(0.6);  // half of 0.5 s plus the delay
    EXPECT_EQ(stage->FoodInFlight(), 0u);
    EXPECT_EQ(stage->servedBursts(), 1);
    app::Score::customerDraw = nullptr;
}

}  // namespace

namespace {

// A campaign level: one line on the single-player places, the avatar at its
// own place, and every pan ends at the centre.
TEST_F(BattleStageTest, TheCampaignStageHasOneLineAndPansToTheCentre) {
    // The flow flag and the missing second player must be in place before build(), since the stage
    // lays out its lines and avatars there.
    app::Main::isSinglePlayerFlow = true;
    manager.InitializePlayers(local, nullptr, 3);
    manager.setTurnOwner(local);
    BattleManager* stage = build();
    EXPECT_TRUE(stage->remoteCustomerSpines().empty());
    EXPECT_EQ(stage->remotePlayerAvatar(), nullptr);
    const auto* avatar = stage->localPlayerAvatar()->transform().asRect();
    EXPECT_EQ(avatar->anchoredPosition(), BattleManager::singlePlayerAvatarPos);
    const auto* head = stage->localCustomerSpines()[0]->transform().asRect();
    EXPECT_EQ(head->anchoredPosition(), (eng::Vec2{100, 95}));
    // In a two-player match this same event would pan to the right; here it must end at the
    // centre.
    app::PlayerManager::PlayerTransition.raise(true);
    frames(1.0);
    EXPECT_EQ(stage->BackgroundParent()->anchoredPosition(), stage->centerScreenBoundTarget());
}

}  // namespace

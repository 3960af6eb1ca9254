// The hub screen against a small database: the idle run from payment to
// harvest (once, whatever is tapped while its coins fly), a clock set back,
// the truck swipes (the last truck included), the play button without
// sauce, the purchase continuations, and a kingdom without its package.
#include "app/ui/hub/ScreenMainHUB.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <array>
#include <string>
#include <vector>

#include "app/common/CloudKeys.h"
#include "app/common/ConstantsApp.h"
#include "app/common/I18n.h"
#include "app/data/CURRENCY_TYPE.h"
#include "app/data/DateText.h"
#include "app/data/Tutorial.h"
#include "app/data/save/CollectionFixture.h"
#include "app/match/LevelManager.h"
#include "app/ui/ScreenPromptConfirm.h"
#include "app/ui/ScreenPromptContinue.h"
#include "app/ui/VedudezarUzuzuzi.h"
#include "app/ui/collection/ScreenUpgradeBase.h"
#include "app/ui/hub/KingdomManager.h"
#include "engine/d2/particle_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/draw_list.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "pw/cloud/Cloud.h"

namespace {

using app::FLOW;
using app::IDLE_GAME_STATE;
using app::SeasoningTileType;

// Kingdom 0 (run cost: 2 Ketchup, 1 minute) holds truck 1; the idle
// tutorial is done; the player has 100 coins.
class ScreenMainHUBTest : public test::CollectionFixture {
protected:
    // The record and the manifest are complete before the hub is made, because its first frame
    // reads them. Static state comes first of all: the cloud values and the hub's own flags
    // outlive a single test. Flows raised while the hub opens are dropped, so tests can compare
    // the whole list.
    ScreenMainHUBTest() {
        pw::Cloud::resetForTests();
        app::ScreenMainHUB::resetForTests();
        // The manifest entry is copied, changed and put back with Set, so everything but the cost
        // stays as the small database has it.
        app::WorldData kingdom0 = *db->kingdomManifest.Get(0);
        kingdom0.seasoningTypeAndCostList = {{SeasoningTileType::Ketchup, 2}};
        db->kingdomManifest.Set(0, kingdom0);
        inventory().GetKingdomData(0).setUnlocked(true);
        player().setKingdomID(0);
        player().setCoins(100);
        player().TutorialsCompleted().push_back(app::TUTORIAL_STEP::IDLE_GAME_OVERVIEW);
        for (int id : {0, 1})
            inventory().GetTruckData(id).setOwned(true);
        // A run needs a truck in the kingdom; without one the idle sign goes away.
        inventory().GetTruckData(1).AssignToKingdom(0);
        hub = world.createObject("Hub")->addComponent<app::ScreenMainHUB>();
        frame();
        flows.clear();
    }
    ~ScreenMainHUBTest() override {
        app::ScreenMainHUB::resetForTests();
        pw::Cloud::resetForTests();
    }

    app::KingdomSaveData& kingdom(int id) { return inventory().GetKingdomData(id); }
    // Writes the end date straight into the save, so no payment is needed. A negative number gives
    // a run that is already over. The hub is told to read the date again, and the frame lets its
    // state follow.
    void endRunIn(double seconds) {
        kingdom(0).setIdleGameEndDate(
            app::DateText::formatGeneral(clock.UtcNow().addSeconds(seconds)));
        hub->CheckIdleGameTimer();
        frame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    // Asks the hub for its own figure, so tests using it show how often it is paid, not whether it
    // is right; IdlePayoutTable checks the numbers.
    int payout() const { return hub->CalculateIdlePayout(); }

    app::ScreenMainHUB* hub = nullptr;
};

TEST_F(ScreenMainHUBTest, PayingTheCostStartsARunThatEndsInAHarvestPaidOnce) {
    player().ModifySeasoningCount(SeasoningTileType::Ketchup, 2);
    hub->OnClickStartIdleGame();
    frame();
    EXPECT_EQ(player().GetSeasoningCount(SeasoningTileType::Ketchup), 0) << "exactly the cost";
    ASSERT_TRUE(kingdom(0).IsIdling());
    EXPECT_EQ(hub->idleState(), IDLE_GAME_STATE::TIMER);

    // One second past the one-minute run.
    clock.advanceSeconds(61);
    frame();
    EXPECT_EQ(hub->idleState(), IDLE_GAME_STATE::COLLECT);
    // Read before the tap, so that the comparison below covers everything paid during the flight.
    const int before = player().Coins();
    hub->OnClickStartIdleGame();
    EXPECT_TRUE(hub->harvestInFlight());
    // Taps and a finish-now purchase arriving while the coins fly pay nothing more.
    hub->OnClickStartIdleGame();
    // PurchaseAction learns from this key what was bought, so the kind has to be stored before the
    // call.
    pw::Cloud::set(app::CLOUD::CURRENCY_TYPE, std::any(app::CURRENCY_TYPE::TIME));
    hub->PurchaseAction();
    // Long enough for the coins to land and the flight to end. The run is cleared as well, which
    // takes the hub back to SEASONING.
    frames(90);
    EXPECT_FALSE(hub->harvestInFlight());
    EXPECT_EQ(player().Coins(), before + payout());
    EXPECT_GT(payout(), 0);
    EXPECT_FALSE(kingdom(0).IsIdling());
    EXPECT_EQ(hub->idleState(), IDLE_GAME_STATE::SEASONING);
}

TEST_F(ScreenMainHUBTest, TheSpendBurstThrowsEverySeasoningPaid) {
    app::WorldData kingdom0 = *db->kingdomManifest.Get(0);
    kingdom0.seasoningTypeAndCostList = {{SeasoningTileType::Ketchup, 2},
                                         {SeasoningTileType::Gravy, 1}};
    db->kingdomManifest.Set(0, kingdom0);
    auto* effect = world.createObject("SpendBurst")->addComponent<eng::ParticleSystem>();
    // Nothing plays by itself, so the particles counted below come from the payment.
    effect->playOnAwake = false;
    hub->idleGameSpendParticleSystem = effect;
    player().ModifySeasoningCount(SeasoningTileType::Ketchup, 2);
    player().ModifySeasoningCount(SeasoningTileType::Gravy, 1);
    hub->OnClickStartIdleGame();
    ASSERT_TRUE(kingdom(0).IsIdling());
    // The looks follow the order of the cost list, and a particle's look is an index into them: 0
    // for ketchup, 1 for gravy.
    EXPECT_EQ(effect->looks,
              (std::vector<std::string>{"food/seasoning_ketchup", "food/seasoning_gravy"}));
    int ketchup = 0, gravy = 0;
    for (const eng::Particle& p : effect->particles()) {
        // The comparison adds 1 when it holds and 0 when it does not.
        ketchup += p.look == 0;
        gravy += p.look == 1;
    }
    EXPECT_GT(ketchup, 0);
    // The cost is 2 to 1, but the bursts are equal: the amount paid does not change how many
    // particles a seasoning gets.
    EXPECT_EQ(gravy, ketchup) << "each seasoning has a whole burst";
}

// One of the two Ketchup needed: the cost is taken as a whole or not at all, so the single one
// stays.
TEST_F(ScreenMainHUBTest, ShortOfTheCostNothingIsTaken) {
    player().ModifySeasoningCount(SeasoningTileType::Ketchup, 1);
    hub->OnClickStartIdleGame();
    EXPECT_EQ(player().GetSeasoningCount(SeasoningTileType::Ketchup), 1);
    EXPECT_FALSE(kingdom(0).IsIdling());
}

// The run has 30 s left, and after the step back its end is 3630 s away. The counter is held to
// the run's own length of 60'000 ms.
TEST_F(ScreenMainHUBTest, AClockSetBackDoesNotFinishARun) {
    endRunIn(30);
    clock.advanceSeconds(-3600);  // the device clock set back an hour
    hub->CheckIdleGameTimer();
    frame();
    EXPECT_EQ(hub->idleState(), IDLE_GAME_STATE::TIMER);
    EXPECT_LE(hub->counter(), 60'000.0) << "never more than one run";
    const int before = player().Coins();
    // A tap on a running timer offers to finish it for diamonds. That prompt is the one flow
    // expected below, and no coins move.
    hub->OnClickStartIdleGame();
    frames(60);
    EXPECT_EQ(player().Coins(), before) << "no harvest before the end";
    EXPECT_EQ(flows, std::vector<FLOW>{FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_OPEN});
}

// The first tap on the sign teaches the run: the lesson's popup opens and
// nothing is paid or started (the lesson grants the seasoning and starts it).
TEST_F(ScreenMainHUBTest, TheFirstTapOpensTheIdleLessonInsteadOfARun) {
    // Takes back what the fixture marked as learnt, so that this tap counts as the first.
    std::erase(player().TutorialsCompleted(), app::TUTORIAL_STEP::IDLE_GAME_OVERVIEW);
    player().ModifySeasoningCount(SeasoningTileType::Ketchup, 1);
    hub->OnClickStartIdleGame();
    EXPECT_FALSE(kingdom(0).IsIdling());
    EXPECT_EQ(player().GetSeasoningCount(SeasoningTileType::Ketchup), 1) << "nothing taken";
    EXPECT_EQ(player().TutorialStep(), app::TUTORIAL_STEP::IDLE_GAME_OVERVIEW);
    EXPECT_EQ(flows, std::vector<FLOW>{FLOW::TUTORIAL_POPUP_OPEN});
}

// The fixture leaves the player without Ketchup, so the run that SEASONING starts is not paid for
// from the record. The other kinds in the table must leave the sign alone and raise nothing.
TEST_F(ScreenMainHUBTest, PurchaseContinuations) {
    struct Case {
        app::CURRENCY_TYPE type;
        bool startsRun;
        std::vector<FLOW> raised;
    };
    const Case cases[] = {
        {app::CURRENCY_TYPE::SEASONING, true, {}},
        {app::CURRENCY_TYPE::COIN, false, {}},
        {app::CURRENCY_TYPE::DIAMOND, false, {}},
        {app::CURRENCY_TYPE::SINGLE_PLAYER_TURNS, false, {}},
    };
    for (const Case& c : cases) {
        // Ends the run an earlier case may have started, so IsIdling speaks for this case alone.
        kingdom(0).setIdleGameEndDate(std::string());
        flows.clear();
        pw::Cloud::set(app::CLOUD::CURRENCY_TYPE, std::any(c.type));
        hub->PurchaseAction();
        EXPECT_EQ(kingdom(0).IsIdling(), c.startsRun) << static_cast<int>(c.type);
        EXPECT_EQ(flows, c.raised) << static_cast<int>(c.type);
    }
    // No kind stored, or something else under the key: nothing happens.
    pw::Cloud::resetForTests();
    hub->PurchaseAction();
    pw::Cloud::set(app::CLOUD::CURRENCY_TYPE, std::any(std::string("SAUCE")));
    hub->PurchaseAction();
    EXPECT_TRUE(flows.empty());
}

TEST_F(ScreenMainHUBTest, PlayWithoutSauceAsksForDiamondsAndStaysAnswerable) {
    player().setSauce(0);
    player().setVideoAdsWatched(99);
    hub->OnClickPlay();
    EXPECT_EQ(flows, std::vector<FLOW>{FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_OPEN});
    // The kind is stored as the prompt opens, so that PurchaseAction can later tell what the
    // diamonds were for.
    EXPECT_EQ(pw::Cloud::getObject<app::CURRENCY_TYPE>(app::CLOUD::CURRENCY_TYPE),
              app::CURRENCY_TYPE::SAUCE);
    // The pending play is released at once. If it stayed set, later taps on play would be ignored,
    // as they are while a strict update waits for its answer.
    EXPECT_FALSE(hub->playClick());
    EXPECT_TRUE(app::ConstantsApp::hubInputEnabled) << "swipes work again";
}

// Owned and free are 1 and 101, so the swipes go from none to 1, to 101 and back to 1. Stopping
// one short of the last id would never offer 101.
TEST_F(ScreenMainHUBTest, TruckSwipesOfferEveryFreeOwnedTruckTheLastIncluded) {
    inventory().GetTruckData(1).UnequipFromCurrentKingdom();
    inventory().GetTruckData(0).setOwned(false);
    inventory().GetTruckData(101).setOwned(true);  // the last id of the truck data
    hub->OnClickNextTruck();
    EXPECT_EQ(kingdom(0).AssignedTruckID(), 1);
    // No KingdomManager exists in this test to finish a slide, so the flag is cleared by hand;
    // while it is set the hub refuses the next swipe.
    app::KingdomManager::IsTweening = false;
    hub->OnClickNextTruck();
    EXPECT_EQ(kingdom(0).AssignedTruckID(), 101);
    // Taking the new truck frees the old one, so a truck is not left pointing at a kingdom that
    // shows another.
    EXPECT_EQ(inventory().GetTruckData(1).AssignedKingdomID(), -1);
    app::KingdomManager::IsTweening = false;
    hub->OnClickNextTruck();
    EXPECT_EQ(kingdom(0).AssignedTruckID(), 1) << "wraps to the first";
}

TEST_F(ScreenMainHUBTest, ATruckSwipeOnAFinishedRunHarvestsFirst) {
    inventory().GetTruckData(5).setOwned(true);
    endRunIn(-5);
    const int before = player().Coins();
    // Read before the swipe, because the payout depends on the level of the truck parked now, and
    // the swipe replaces that truck.
    const int paid = payout();
    hub->OnClickNextTruck();
    frames(60);
    EXPECT_EQ(player().Coins(), before + paid);
    EXPECT_NE(kingdom(0).AssignedTruckID(), 1);
    EXPECT_FALSE(kingdom(0).IsIdling());
}

// Only kingdom 0 was unlocked by the fixture. Kingdom 1 can be looked at as the next one to
// unlock, but from a locked kingdom the way forward is closed and the way back stays open.
TEST_F(ScreenMainHUBTest, PagingStopsAtLockedKingdomsAndWaitsForTheSlide) {
    hub->OnClickNextWorld();
    EXPECT_EQ(player().KingdomID(), 1) << "the locked kingdom is shown";
    hub->OnClickNextWorld();
    EXPECT_EQ(player().KingdomID(), 1) << "and paging stays there";
    hub->OnClickPreviousWorld();
    EXPECT_EQ(player().KingdomID(), 0);
    app::KingdomManager::IsTweening = true;
    hub->OnClickNextWorld();
    EXPECT_EQ(player().KingdomID(), 0) << "refused while a slide runs";
}

// The same fixture under its own name: these tests need a hub that pages beside the KingdomManager
// they create.
class KingdomManagerTest : public ScreenMainHUBTest {};

TEST_F(KingdomManagerTest, AKingdomWithoutItsPackageIsLoggedAndDrawnWithTheBackdrop) {
    app::WorldData broken = *db->kingdomManifest.Get(0);
    broken.backgroundSpriteAssetPath = "kingdoms/nowhere";
    db->kingdomManifest.Set(0, broken);
    std::vector<std::string> lines;
    // The sink refers to the local lines, so it is removed right after the frame, before lines can
    // go out of scope.
    const int sink =
        eng::Log::addSink([&lines](const eng::LogLine& line) { lines.push_back(line.text); });
    eng::GameObject* view = world.createUIObject("View");
    auto* manager = view->addComponent<app::KingdomManager>();
    eng::GameObject* layers = world.createUIObject("Layers", view);
    manager->kingdomCont.root = layers;
    manager->kingdomCont.far = world.createUIObject("Far", layers)->addComponent<eng::Image>();
    const int coins = player().Coins();
    frame();
    eng::Log::removeSink(sink);
    bool logged = false;
    for (const std::string& line : lines)
        logged = logged || line.find("kingdoms/nowhere") != std::string::npos;
    EXPECT_TRUE(logged);
    // The failed load does not leave the layer empty: the backdrop stands in for the missing
    // picture.
    EXPECT_EQ(manager->kingdomCont.far->sprite(), manager->backdropSprite);
    EXPECT_EQ(player().Coins(), coins) << "no currency from a missing package";
    hub->OnClickNextWorld();
    EXPECT_EQ(player().KingdomID(), 1) << "the hub still pages";
}

}  // namespace

namespace {

// A slide paints the new kingdom's colour behind everything and draws the
// seam between the two kingdoms only while they move.
TEST_F(KingdomManagerTest, PagingPaintsTheKingdomsColourAndSlidesTheDivider) {
    eng::GameObject* view = world.createUIObject("View");
    auto* manager = view->addComponent<app::KingdomManager>();
    manager->kingdomCont.root = world.createUIObject("Kingdom", view);
    manager->kingdomCont2.root = world.createUIObject("KingdomBefore", view);
    manager->kingdomDivider = world.createUIObject("Divider", view);
    // Starts hidden, so the first check shows that opening the hub does not start a slide.
    manager->kingdomDivider->setActive(false);
    frame();
    const eng::Color first = app::LevelManager::GetKingdomBackgroundColor(0);
    EXPECT_EQ(world.drawList().background.r, first.r);
    EXPECT_FALSE(manager->kingdomDivider->activeSelf()) << "no slide when the hub opens";
    inventory().GetKingdomData(1).setUnlocked(true);
    hub->OnClickNextWorld();
    frame();
    const eng::Color second = app::LevelManager::GetKingdomBackgroundColor(1);
    EXPECT_EQ(world.drawList().background.r, second.r);
    EXPECT_EQ(world.drawList().background.b, second.b);
    EXPECT_TRUE(manager->kingdomDivider->activeSelf());
    // One frame into the slide the seam is strictly between the two edges, so it is moving and has
    // not jumped to its end.
    const float x = manager->kingdomDivider->rectTransform()->anchorMin().x;
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, 1.0f);
    // Enough frames for the slide to end, which must hide the seam and clear the flag that blocks
    // paging.
    frames(40);
    EXPECT_FALSE(manager->kingdomDivider->activeSelf());
    EXPECT_FALSE(app::KingdomManager::IsTweening);
    // The background belongs to the draw list, not to the view, so the manager has to take its
    // colour back when it goes.
    world.destroy(view);
    frame();
    EXPECT_EQ(world.drawList().background.r, 0.0f) << "the next scene paints its own";
}

// IsTweening blocks paging for the whole hub, so a slide that starts with nothing to finish it
// would lock the player in place. Both ways of having no truck to move are tried.
TEST_F(KingdomManagerTest, AnEquipChangeWithNothingToDriveNeverBlocksPaging) {
    eng::GameObject* view = world.createUIObject("View");
    view->addComponent<app::KingdomManager>();
    frame();
    player().setKingdomID(1);  // no truck there
    app::InventoryItemSaveData::OnEquip.raise(true);
    EXPECT_FALSE(app::KingdomManager::IsTweening);
    player().setKingdomID(0);  // a truck whose actor cannot be made here
    app::InventoryItemSaveData::OnEquip.raise(true);
    // The flag may be set for a while in this case; what counts is that it is cleared in the end,
    // even without an actor.
    for (int i = 0; i < 200; ++i)
        frame();
    EXPECT_FALSE(app::KingdomManager::IsTweening);
}

}  // namespace

namespace {

TEST_F(ScreenMainHUBTest, AStrictUpdateHoldsPlayUntilAnsweredWithBack) {
    // A version far above the running one forces the update. The value takes effect when the
    // settings object is told to read the remote values again.
    remote.set("APP_UPDATE_STRICT_ANDROID", std::string("99.0.0"));
    app::Database::RemoteSettingsData()->OnRemoteSettingsUpdated(remote);
    hub->OnClickPlay();
    EXPECT_EQ(flows, std::vector<FLOW>{FLOW::PROMPT_CONFIRM_OPEN});
    // While the prompt waits, the play click stays pending and the swipes are off. Closing the
    // prompt has to undo both, or the hub would no longer respond.
    EXPECT_TRUE(hub->playClick());
    EXPECT_FALSE(app::ConstantsApp::hubInputEnabled);
    hub->OnClickPlay();
    EXPECT_EQ(flows.size(), 1u) << "a second tap while pending does nothing";
    app::ScreenPromptConfirm::OnCloseAction.raise();
    EXPECT_FALSE(hub->playClick());
    EXPECT_TRUE(app::ConstantsApp::hubInputEnabled);
    // Handlers left on this shared event would also answer the next prompt, whatever it was about.
    EXPECT_TRUE(app::ScreenPromptConfirm::OnCloseAction.empty()) << "the prompt's handlers go";
}

}  // namespace

namespace {

// The harvest pays base reward x the truck's level x the kingdom's rewards
// factor, halves to even, whatever the truck's tier.
TEST_F(ScreenMainHUBTest, IdlePayoutTable) {
    struct Case {
        int base;
        float factor;
        int level;
        int coins;
    };
    // The halves show the rounding: 10 x 1.25 is 12.5 and gives 12, while 37.5 gives 38 and 87.5
    // gives 88, each time the even neighbour.
    const Case cases[] = {{10, 1.0f, 1, 10},  {10, 1.0f, 5, 50}, {10, 1.25f, 1, 12},
                          {10, 1.25f, 3, 38}, {25, 0.5f, 7, 88}, {10, 0.0f, 4, 0}};
    for (const Case& c : cases) {
        remote.set("IDLE_game_base_reward_coins", c.base);
        // The remote keys count worlds from 1, so world_1 is the factor of kingdom 0.
        remote.set("KINGDOMS_REWARDS_world_1_scale_factor", c.factor);
        app::Database::RemoteSettingsData()->OnRemoteSettingsUpdated(remote);
        inventory().GetTruckData(1).setLevel(c.level);
        // Each case gets a finished run of its own, since the harvest before it cleared the last
        // one. The settings and level are already in place when the tap pays.
        endRunIn(-1);
        const int before = player().Coins();
        hub->OnClickStartIdleGame();
        frames(60);
        EXPECT_EQ(player().Coins() - before, c.coins)
            << c.base << " x " << c.level << " x " << c.factor;
    }
}

}  // namespace

namespace {

// A swipe that begins on the sign also ends in a release there. That release must not count as a
// tap, or changing trucks would spend the seasoning.
TEST_F(ScreenMainHUBTest, ASwipeStartingOnTheSignDoesNotTapIt) {
    player().ModifySeasoningCount(SeasoningTileType::Ketchup, 2);
    // Truck 1 is already parked here, so no other truck is free and the swipe leaves the kingdom
    // as it is.
    inventory().GetTruckData(0).setOwned(false);  // the truck swipe finds nothing
    hub->OnEventInput(pw::INPUT_TYPE::SWIPE_DOWN, true);
    hub->onIdleSignReleased();
    EXPECT_FALSE(kingdom(0).IsIdling());
    EXPECT_EQ(player().GetSeasoningCount(SeasoningTileType::Ketchup), 2);
    // The swipe holds back taps for a short time only. After these frames a release counts again,
    // and the cost is there to pay for the run.
    frames(30);
    hub->onIdleSignReleased();
    EXPECT_TRUE(kingdom(0).IsIdling()) << "a tap a moment later starts the run";
}
}  // namespace

namespace {

TEST_F(ScreenMainHUBTest, TheHubAfterAMatchPagesAgain) {
    app::ConstantsApp::hubInputEnabled = false;  // the play attempt that left for the match
    // The search screen that followed gave the switch back as it went
    // (ScreenPvpMatchmaking_test: TheScreenHoldsTheHubsSwipesUntilItGoes).
    app::ConstantsApp::hubInputEnabled = true;
    auto* next = world.createObject("NextHub")->addComponent<app::ScreenMainHUB>();
    frame();
    inventory().GetKingdomData(1).setUnlocked(true);
    // A swipe to the left goes on to the next kingdom, the same move as OnClickNextWorld.
    next->OnEventInput(pw::INPUT_TYPE::SWIPE_LEFT, true);
    EXPECT_EQ(player().KingdomID(), 1);
}

// Before the truck lesson both collection buttons teach it first: the popup
// flow, then the collection on the trucks. Once it is learnt, the equip-truck
// button still opens the trucks, the collection button the tab last chosen.
TEST_F(ScreenMainHUBTest, TheCollectionButtonsTeachTheTruckLessonThenKeepTheChosenTab) {
    using app::InventoryItemType;
    using app::ScreenUpgradeBase;
    const std::vector<FLOW> taught{FLOW::TUTORIAL_POPUP_OPEN, FLOW::UPGRADE_OPEN};
    const std::vector<FLOW> opened{FLOW::UPGRADE_OPEN};
    struct Case {
        bool learnt;
        bool equipButton;
        InventoryItemType opensOn;
        std::vector<FLOW> raised;
    };
    const Case cases[] = {
        {false, true, InventoryItemType::Truck, taught},
        {false, false, InventoryItemType::Truck, taught},
        {true, true, InventoryItemType::Truck, opened},
        {true, false, InventoryItemType::Recipe, opened},
    };
    for (const Case& c : cases) {
        // The lesson is removed first and added again for the learnt cases, so the order of the
        // rows does not matter. The tutorial step is set to one that neither button uses, which
        // shows whether a tap changed it.
        std::erase(player().TutorialsCompleted(), app::TUTORIAL_STEP::TRUCK_UPGRADE);
        if (c.learnt) player().TutorialsCompleted().push_back(app::TUTORIAL_STEP::TRUCK_UPGRADE);
        player().setTutorialStep(app::TUTORIAL_STEP::IDLE_GAME_OVERVIEW_4);
        // Recipe differs from Truck, so the result tells whether the button forced the trucks or
        // kept the chosen tab.
        ScreenUpgradeBase::SelectedType = InventoryItemType::Recipe;  // the tab chosen last
        flows.clear();
        if (c.equipButton)
            hub->OnClickEquipTruck();
        else
            hub->OnClickUpgrade();
        EXPECT_EQ(flows, c.raised) << c.learnt << c.equipButton;
        EXPECT_EQ(ScreenUpgradeBase::SelectedType, c.opensOn) << c.learnt << c.equipButton;
        EXPECT_EQ(player().TutorialStep(), c.learnt ? app::TUTORIAL_STEP::IDLE_GAME_OVERVIEW_4
                                                    : app::TUTORIAL_STEP::TRUCK_UPGRADE)
            << c.learnt << c.equipButton;
    }
    // SelectedType is static and would otherwise carry the last case's Recipe into later tests.
    ScreenUpgradeBase::SelectedType = InventoryItemType::Truck;
}

// The buttons to the Facebook popup and the offline prompts raise their
// flows; the prompts carry the offline text; quitting asks the run to end.
TEST_F(ScreenMainHUBTest, TheFacebookOfflineAndQuitControlsDoWhatTheySay) {
    hub->OnClickConnectFacebook();
    EXPECT_EQ(flows, std::vector<FLOW>{FLOW::FACEBOOK_CONNECT_OPEN});
    flows.clear();
    hub->ShowOfflineModePopup();
    EXPECT_EQ(flows, std::vector<FLOW>{FLOW::PROMPT_CONFIRM_OPEN});
    EXPECT_EQ(app::ScreenPromptConfirm::PromptMessage,
              app::I18n::GetString("hub_not_available_offline"));
    flows.clear();
    // The message is static, so it is emptied first; an older text could otherwise satisfy the
    // check below.
    app::ScreenPromptContinue::PromptMessage.clear();
    hub->ShowOfflineModePopupPvp();
    EXPECT_EQ(flows, std::vector<FLOW>{FLOW::PROMPT_CONTINUE_OPEN});
    EXPECT_EQ(app::ScreenPromptContinue::PromptMessage,
              app::I18n::GetString("hub_not_available_offline"));
    EXPECT_FALSE(world.quitRequested);
    hub->OnCloseApp();
    EXPECT_TRUE(world.quitRequested);
    // Neither prompt's text is left behind for other tests.
    app::ScreenPromptConfirm::PromptMessage.clear();
    app::ScreenPromptContinue::PromptMessage.clear();
}

// A hub made under an open popup leaves the switch as it finds it: no
// paging until the popup gives it back.
TEST_F(ScreenMainHUBTest, ANewHubKeepsTheInputSwitchItFinds) {
    // Stands for the open popup. Had the new hub turned the switch on at its start, the swipe
    // below would page underneath that popup.
    app::ConstantsApp::hubInputEnabled = false;
    auto* next = world.createObject("NextHub")->addComponent<app::ScreenMainHUB>();
    frame();
    EXPECT_FALSE(app::ConstantsApp::hubInputEnabled);
    inventory().GetKingdomData(1).setUnlocked(true);
    next->OnEventInput(pw::INPUT_TYPE::SWIPE_LEFT, true);
    EXPECT_EQ(player().KingdomID(), 0);
    // The same hub and the same swipe now page, so the switch was the reason for the refusal.
    app::ConstantsApp::hubInputEnabled = true;
    next->OnEventInput(pw::INPUT_TYPE::SWIPE_LEFT, true);
    EXPECT_EQ(player().KingdomID(), 1);
}

}  // namespace

namespace {

TEST_F(ScreenMainHUBTest, AnUnpaidSignShakesAndComesBackToItsPlace) {
    eng::GameObject* button = world.createObject("IdleButton");
    // A place away from the origin, so that a shake ending at zero instead of at home would be
    // noticed.
    button->transform().setLocalPosition({5, 7, 0});
    hub->idleButton = button;
    auto* play = world.createObject("PlayButton")->addComponent<eng::Image>();
    // Grey differs from the highlight, so both the change and the way back can be seen.
    play->setColor({0.5f, 0.5f, 0.5f, 1});
    hub->playButton = &play->gameObject();
    // One short of the cost, which makes the tap shake the sign instead of starting a run.
    player().ModifySeasoningCount(SeasoningTileType::Ketchup, 1);
    hub->OnClickStartIdleGame();
    EXPECT_TRUE(hub->shaking());
    EXPECT_EQ(play->color(), app::ScreenMainHUB::kPlayHighlight)
        << "the way to seasonings lights up";
    frame();
    frames(40);  // 0.15 s at damping 0.5: 0.3 s
    EXPECT_FALSE(hub->shaking());
    // Compared exactly: the shake ends by putting the button on its stored home, not merely near
    // it.
    EXPECT_EQ(button->transform().localPosition().x, 5);
    EXPECT_EQ(button->transform().localPosition().y, 7);
    EXPECT_EQ(play->color(), (eng::Color{0.5f, 0.5f, 0.5f, 1})) << "and goes back after 0.5 s";
}

TEST_F(ScreenMainHUBTest, TheSignFadesOutBeforeItHidesAndEachIdleStateHasItsEffect) {
    eng::GameObject* sign = world.createObject("IdleSign");
    hub->idleGameSign = sign;
    std::array<eng::ParticleSystem*, 3> effects{};
    // One effect for each idle state, by index. COLLECT uses the third, which is why effects[2]
    // plays below while effects[0] stays still.
    for (std::size_t i = 0; i < effects.size(); ++i) {
        effects[i] =
            world.createObject("Effect" + std::to_string(i))->addComponent<eng::ParticleSystem>();
        // Off from the start, so an effect that plays was started by the hub.
        effects[i]->playOnAwake = false;
        hub->idleGameParticleSystems[i] = effects[i];
    }
    frame();
    endRunIn(-1);
    EXPECT_EQ(hub->idleState(), IDLE_GAME_STATE::COLLECT);
    EXPECT_TRUE(effects[2]->isPlaying());
    EXPECT_FALSE(effects[0]->isPlaying());

    // A popup over the hub stops the loop; closing it brings it back.
    app::ConstantsApp::hubInputEnabled = false;
    frame();
    EXPECT_FALSE(effects[2]->isPlaying());
    app::ConstantsApp::hubInputEnabled = true;
    frame();
    EXPECT_TRUE(effects[2]->isPlaying());

    inventory().GetTruckData(1).UnequipFromCurrentKingdom();  // nothing to play with now
    frame();
    EXPECT_TRUE(sign->activeSelf()) << "fading out first";
    // The sign was made without a CanvasGroup; the hub adds one, because the fade works through
    // its alpha.
    auto* group = sign->getComponent<eng::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_LT(group->alpha(), 1.0f);
    // The effect stops as soon as the sign starts to leave, not when it is finally hidden.
    EXPECT_FALSE(effects[2]->isPlaying());
    // The sign is switched off once the fade is over, so it takes no space or taps while it cannot
    // be seen.
    frames(20);
    EXPECT_FALSE(sign->activeSelf());
}

}  // namespace

namespace {

// The vote event as the hub first draws: the active question for a player
// who never answered, the old result for one who answered an older one.
TEST_F(ScreenMainHUBTest, TheFirstFrameOpensTheVoteEventsScreen) {
    struct Case {
        int lastAnswered, selection;
        std::vector<FLOW> opened;
    };
    const Case cases[] = {{0, 0, {FLOW::RUDEVEZOZ_QUESTION_OPEN}},
                          {3, 1, {FLOW::RUDEVEZOZ_RESULTS_OPEN}},
                          {7, 2, {}}};
    app::VedudezarUzuzuzi vote;
    world.setService(&vote);
    // Two events are loaded, and 7 is the current one: having answered 7 opens nothing, while 3
    // counts as an older answer.
    vote.parseRudevezozFile(R"({"entries": [{"id": 3}, {"id": 7}]})");
    for (const Case& c : cases) {
        // The record is set before the hub is made, because the choice of screen falls in the
        // hub's first frame.
        player().setLastRudevezozIdAnswered(c.lastAnswered);
        player().setRudevezozSelection(c.selection);
        flows.clear();
        auto* next = world.createObject("VoteHub")->addComponent<app::ScreenMainHUB>();
        next->rudevezozButtonObj = world.createObject("VoteButton");
        // Hidden at first, so seeing it active proves that the hub turned it on. The hub without
        // an event, further down, starts with a visible button for the opposite reason.
        next->rudevezozButtonObj->setActive(false);
        frame();
        EXPECT_TRUE(next->rudevezozButtonObj->activeSelf()) << "the event's scores are offered";
        std::vector<FLOW> vote;
        // A hub may raise other flows as it opens, so the two vote flows are picked out before
        // comparing. The vector named vote hides the service of the same name inside this loop.
        for (FLOW f : flows)
            if (f == FLOW::RUDEVEZOZ_QUESTION_OPEN || f == FLOW::RUDEVEZOZ_RESULTS_OPEN)
                vote.push_back(f);
        EXPECT_EQ(vote, c.opened) << c.lastAnswered;
        // Gone at once, so this hub cannot raise flows during the next case's frame.
        world.destroyImmediate(&next->gameObject());
    }
    // The world holds a pointer to the local vote, so it is taken out before vote goes out of
    // scope. That also sets up the case of a hub with no vote event.
    world.setService<app::VedudezarUzuzuzi>(nullptr);
    flows.clear();
    auto* off = world.createObject("NoEventHub")->addComponent<app::ScreenMainHUB>();
    off->rudevezozButtonObj = world.createObject("NoVoteButton");
    frame();
    EXPECT_FALSE(off->rudevezozButtonObj->activeSelf()) << "no event, no button";
    EXPECT_TRUE(std::find(flows.begin(), flows.end(), FLOW::RUDEVEZOZ_QUESTION_OPEN) ==
                flows.end());
    world.destroyImmediate(&off->gameObject());
}

}  // namespace

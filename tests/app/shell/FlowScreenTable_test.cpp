#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/shell/FlowSteps.h"
#include "app/shell/FlowWorld.h"
#include "engine/log.h"

namespace {

using app::FLOW;
using app::GameStateEnum;
using app::ScreenKey;
using Ids = std::set<std::string>;

struct ScreenCase {
    FLOW flow;
    std::vector<ScreenKey> before;  // opened first, in order
    Ids after;
    bool campaign = false;  // Main::isSinglePlayerFlow
};

// One case per kind of step list; the single open/close flows share the
// same two steps and are covered by the first pair.
const ScreenCase kScreenCases[] = {
    {FLOW::SETTINGS_OPEN, {}, {"Settings"}},
    {FLOW::SETTINGS_CLOSE, {ScreenKey::Settings, ScreenKey::QuestLog}, {"QuestLog"}},
    {FLOW::LOGOS_OPEN, {ScreenKey::InitScreen}, {"LogosScreen"}},
    {FLOW::MATCHMAKING_SUCCESS_CLOSE, {ScreenKey::Settings, ScreenKey::QuestLog}, {}},
    {FLOW::UPGRADE_OPEN, {}, {"UpgradeScreen", "InventoryDisplayScreen"}},
    {FLOW::UPGRADE_CLOSE, {ScreenKey::UpgradeScreen}, {"InventoryDisplayScreen"}},
    {FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_OPEN,
     {ScreenKey::PromptPurchaseWithCoins},
     {"PromptPurchaseWithDiamonds", "InventoryDisplayScreen"}},
    // Outside the campaign with the map closed the bar stays...
    {FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_CLOSE,
     {ScreenKey::PromptPurchaseWithDiamonds, ScreenKey::InventoryDisplayScreen},
     {"InventoryDisplayScreen"}},
    // ...in the campaign, or over the map, it goes too.
    {FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_CLOSE,
     {ScreenKey::PromptPurchaseWithDiamonds, ScreenKey::InventoryDisplayScreen},
     {},
     true},
    {FLOW::PROMPT_PURCHASE_WITH_COINS_CLOSE,
     {ScreenKey::SinglePlayer, ScreenKey::PromptPurchaseWithCoins,
      ScreenKey::InventoryDisplayScreen},
     {"SinglePlayer"}},
    {FLOW::PROMPT_NOT_ENOUGH_DIAMONDS_OPEN,
     {ScreenKey::PromptPurchaseWithDiamonds},
     {"PromptNotEnoughDiamonds"}},
    {FLOW::MATCH_DISCONNECT, {ScreenKey::Settings}, {"PvpDisconnectScreen"}},
    {FLOW::SINGLE_PLAYER_OPEN, {ScreenKey::InventoryDisplayScreen}, {"SinglePlayer"}},
    {FLOW::SINGLE_PLAYER_CONFIRM_OPEN,
     {ScreenKey::InventoryDisplayScreen},
     {"SinglePlayerLevelConfirm"}},
    {FLOW::OUT_OF_MOVES_CLOSE,
     {ScreenKey::OutOfMovesPrompt, ScreenKey::InventoryDisplayScreen},
     {}},
    {FLOW::CHALLENGES_PLAY, {ScreenKey::Challenges}, {"PvpMatchmakingScreen"}},
    {FLOW::INTRO_TRUCK_SELECT_CLOSE,
     {ScreenKey::IntroTruckSelect},
     {"MainHubScreen", "InventoryDisplayScreen"}},
    {FLOW::INTRO_TRUCK_SELECT_CLOSE,
     {ScreenKey::IntroTruckSelect},
     {"MainHubScreen", "SinglePlayer"},
     true},
    {FLOW::NO_CONNECTION_CLOSE, {ScreenKey::NoConnection}, {"InitScreen"}},
    {FLOW::TO_SPECIAL_OFFER_FROM_MESSAGE, {ScreenKey::Messages}, {"InAppPurchaseScreen"}},
    // With the cover on screen it is lifted as well.
    {FLOW::IAP_MENU_OPEN, {ScreenKey::Transition}, {"InAppPurchaseScreen"}},
    {FLOW::AVATAR_CUSTOMIZE_OPEN,
     {ScreenKey::MainHubScreen, ScreenKey::UpgradeScreen, ScreenKey::SecondaryUpgradeScreen,
      ScreenKey::UpgradeComparison, ScreenKey::InAppPurchaseScreenPrefab, ScreenKey::Leaderboard,
      ScreenKey::Settings, ScreenKey::QuestLog, ScreenKey::CouponScreen},
     {"MainHubScreen", "AvatarCustomizeScreen"}},
};

TEST(FlowScreenTableTest, EachFlowLeavesTheExpectedScreensOpen) {
    for (const ScreenCase& c : kScreenCases) {
        SCOPED_TRACE(app::flowName(c.flow) + (c.campaign ? " (campaign)" : ""));
        test::FlowWorld w;
        app::flows::closeAll();
        for (ScreenKey key : c.before)
            app::flows::open(key, GameStateEnum::Hub);
        app::Main::isSinglePlayerFlow = c.campaign;
        w.perform(c.flow, 2);
        EXPECT_EQ(w.openScreens(), c.after);
    }
}

TEST(FlowScreenTableTest, OpenedScreensRememberTheFlowsState) {
    test::FlowWorld w;
    app::ConstantsEvent::dispatchFlow(FLOW::QUEST_LOG_OPEN, GameStateEnum::Results);
    w.frame();
    ASSERT_EQ(pw::Screens::ScreenManager::screens().size(), 2u);
    EXPECT_EQ(pw::Screens::ScreenManager::screens().back()->FromGameState(),
              GameStateEnum::Results);
}

// Nothing is shipped yet: every flow must log and go on.
TEST(FlowScreenTableTest, EveryFlowOnceWithoutTemplatesNeitherCrashesNorOpensAnything) {
    eng::LogCapture log;
    test::FlowWorld w(/*withTemplates=*/false);
    for (int v = 0; v < app::kFlowCount; ++v)
        app::ConstantsEvent::dispatchFlow(static_cast<FLOW>(v));
    w.frames(90);
    EXPECT_TRUE(w.openScreens().empty());
    for (const char* retired : {"UPGRADE_MAIN_HUB", "FACEBOOK_LOGIN_OPEN", "FACEBOOK_LOGIN_CLOSE"})
        EXPECT_EQ(log.count("Unhandled flow event " + std::string(retired)), 1) << retired;
    EXPECT_TRUE(log.containsPart("screens/logosscreen\""));
    EXPECT_TRUE(log.contains("[ScreenManager](OpenScreen) No screen template: nothing is opened"));
    EXPECT_TRUE(
        log.contains("[ScreenManager](ChangeScreenTo) No screen template: nothing is opened"));
    // The one cover accepted (the others were dropped) has lifted again.
    EXPECT_FALSE(w.transitions().isTransitioning());
}

}  // namespace

namespace {

// Closing a purchase prompt asks whether the campaign map is open; that
// question used to load the map's package (and warn when it is not shipped).
TEST(FlowScreenTableTest, AskingWhetherAScreenIsOpenLoadsNoPackage) {
    test::FlowWorld w;
    w.perform(FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_OPEN);
    w.perform(FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_CLOSE, 30);
    app::ScreenAssets* registry = app::ScreenAssets::Instance();
    ASSERT_NE(registry, nullptr);
    EXPECT_FALSE(registry->isPackageLoaded("SinglePlayer"));
    EXPECT_FALSE(app::flows::isOpen(ScreenKey::SinglePlayer));
    EXPECT_FALSE(registry->isPackageLoaded("SinglePlayer"));
    EXPECT_EQ(w.openScreens().count("PromptPurchaseWithDiamonds"), 0u);
}

}  // namespace

// The campaign map from its shipped template: open levels start through the
// confirm, a lost level asks for its replay, the arrows stop at the last
// city the campaign shows, Back closes once, and a map gone mid-slide does
// not leave the next map's arrows dead.
#include "app/singleplayer/ScreenSinglePlayer.h"

#include <gtest/gtest.h>

#include "CampaignFixture.h"
#include "app/common/ConstantsApp.h"
#include "app/data/RemoteSettingsData.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace {

class ScreenSinglePlayerTest : public test::CampaignFixture {
protected:
    ScreenSinglePlayerTest() {
        for (int id = 0; id < 4; ++id)
            city(id, 16, {4, 8, 12, 16});
        player().setLunchBreakCityID(0);
    }
    app::ScreenSinglePlayer* openMap() {
        auto* map = open<app::ScreenSinglePlayer>("SinglePlayer");
        EXPECT_NE(map, nullptr);
        return map;
    }
    void tap(app::ScreenSinglePlayer* map, int zone) {
        app::CityNodeFilters* node = map->Node(zone - 1);
        ASSERT_NE(node, nullptr) << zone;
        ASSERT_NE(node->button, nullptr);
        node->button->onClick.raise();
    }
};

TEST_F(ScreenSinglePlayerTest, LevelsOpenOneAfterAnother) {
    clear(*app::Database::Cities().get(0)->SaveData(), 2);
    auto* map = openMap();
    ASSERT_NE(map, nullptr);
    const char* skins[] = {"pass", "pass", "first", "first"};
    const bool open[] = {true, true, true, false};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(map->Node(i), nullptr) << i;
        EXPECT_EQ(map->Node(i)->Skin(), skins[i]) << i;
        EXPECT_EQ(map->Node(i)->Enabled(), open[i]) << i;
    }
}

// The tap used to read the UI's selected object: with none it did nothing.
TEST_F(ScreenSinglePlayerTest, ATappedLevelGoesToTheConfirmWithItsZone) {
    auto* map = openMap();
    ASSERT_NE(map, nullptr);
    tap(map, 1);
    EXPECT_EQ(app::ConstantsApp::singlePlayerZoneId, 1);
    EXPECT_EQ(count(app::FLOW::SINGLE_PLAYER_CONFIRM_OPEN), 1);
    tap(map, 3);  // shut: the level before it was never played
    EXPECT_EQ(count(app::FLOW::SINGLE_PLAYER_CONFIRM_OPEN), 1);
}

TEST_F(ScreenSinglePlayerTest, ALostLevelAsksForItsReplayFirst) {
    app::Database::Cities().get(0)->SaveData()->ZoneNodes()[0].SetNodeClearedState(false, 0, 25);
    auto* map = openMap();
    ASSERT_NE(map, nullptr);
    // Read after the map made the other cities' records.
    app::SinglePlayerCitySaveData& save = *app::Database::Cities().get(0)->SaveData();
    EXPECT_EQ(map->Node(0)->Skin(), "fail");
    tap(map, 1);
    EXPECT_EQ(count(app::FLOW::PROMPT_PURCHASE_WITH_COINS_OPEN), 1);
    EXPECT_EQ(count(app::FLOW::SINGLE_PLAYER_CONFIRM_OPEN), 0);
    map->OnPurchaseReplay();
    EXPECT_EQ(save.ZoneNodes()[0].CoinRequirementToStart, 0);
    EXPECT_EQ(map->Node(0)->Skin(), "first");
}

// Back's press and its release both closed the map.
TEST_F(ScreenSinglePlayerTest, BackClosesTheMapOnce) {
    auto* map = openMap();
    ASSERT_NE(map, nullptr);
    map->OnEventInput(pw::INPUT_TYPE::UI_ESC, true);
    map->OnEventInput(pw::INPUT_TYPE::UI_ESC, false);
    map->OnEventInput(pw::INPUT_TYPE::UI_ESC, true);
    seconds(1);
    EXPECT_EQ(count(app::FLOW::SINGLE_PLAYER_CLOSE), 1);
}

// The next arrow tested the number of city records, not the cities shown:
// a record past those (a city still to come) was one tap away.
TEST_F(ScreenSinglePlayerTest, TheNextCityStopsAtTheLastCityShown) {
    const int last = app::RemoteSettingsData::kNumCitiesEnabled - 1;
    city(last - 1, 16, {4});
    city(last, 16, {4});
    city(last + 1, 16, {4});
    player().setLunchBreakCityID(last - 1);
    auto* map = openMap();
    ASSERT_NE(map, nullptr);
    map->OnClickNextCity();
    seconds(1);
    EXPECT_EQ(player().LunchBreakCityID(), last);
    map->OnClickNextCity();
    seconds(1);
    EXPECT_EQ(player().LunchBreakCityID(), last) << "past the cities the campaign shows";
    ASSERT_NE(map->nextArrow, nullptr);
    EXPECT_FALSE(map->nextArrow->gameObject().activeSelf());
}

TEST_F(ScreenSinglePlayerTest, ALockedCityKeepsItsNextArrowShut) {
    app::Database::Cities().get(1)->SaveData()->setUnlocked(false);
    player().setLunchBreakCityID(1);
    auto* map = openMap();
    ASSERT_NE(map, nullptr);
    map->OnClickNextCity();
    EXPECT_EQ(player().LunchBreakCityID(), 1);
}

TEST_F(ScreenSinglePlayerTest, ALockedCityIsBoughtWithDiamonds) {
    app::Database::Cities().get(1)->SaveData()->setUnlocked(false);
    player().setLunchBreakCityID(1);
    auto* map = openMap();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->current.overlayPopup, nullptr);
    EXPECT_TRUE(map->current.overlayPopup->activeSelf());
    ASSERT_NE(map->current.unlockPrice, nullptr);
    EXPECT_EQ(map->current.unlockPrice->text(), "10");
    player().setDiamonds(9);
    map->OnClickUnlockCity();
    EXPECT_EQ(count(app::FLOW::PROMPT_NOT_ENOUGH_DIAMONDS_OPEN), 1);
    player().setDiamonds(10);
    map->OnClickUnlockCity();
    EXPECT_EQ(count(app::FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_OPEN), 1);
    map->onPurchaseCityUnlock();
    EXPECT_TRUE(app::Database::Cities().get(1)->SaveData()->Unlocked());
    seconds(1);
    EXPECT_FALSE(map->current.overlayPopup->activeSelf());
}

// The slide's flag is class-wide: a map gone mid-slide left it set, and
// every later map ignored its arrows.
TEST_F(ScreenSinglePlayerTest, AMapGoneMidSlideLeavesTheArrowsWorking) {
    auto* map = openMap();
    ASSERT_NE(map, nullptr);
    map->OnClickNextCity();
    EXPECT_TRUE(app::ScreenSinglePlayer::IsTweening);
    world->destroyImmediate(&map->gameObject());
    EXPECT_FALSE(app::ScreenSinglePlayer::IsTweening);
    auto* again = openMap();
    ASSERT_NE(again, nullptr);
    again->OnClickNextCity();
    EXPECT_EQ(player().LunchBreakCityID(), 2);
}

TEST_F(ScreenSinglePlayerTest, TheMapMakesTheLevelsOfEveryCityShown) {
    app::Database::Cities().get(2)->SaveData()->ZoneNodes().clear();
    openMap();
    EXPECT_EQ(app::Database::Cities().get(2)->SaveData()->ZoneNodes().size(), 16u);
    EXPECT_EQ(app::ScreenSinglePlayer::numVisits, 1);
}

}  // namespace

#include "app/data/save/SinglePlayerData.h"

#include <gtest/gtest.h>

namespace {

TEST(SinglePlayerData, IsDirtyExactlyWhileACityIs) {
    app::SinglePlayerData campaign;
    EXPECT_FALSE(campaign.IsDirty());  // a new record is not written
    campaign.GetCityData(0);
    campaign.GetCityData(3);
    EXPECT_FALSE(campaign.IsDirty());  // making cities marks nothing
    campaign.GetCityData(3).setIsDirty(true);
    EXPECT_TRUE(campaign.IsDirty());
    campaign.setIsDirty(false);
    EXPECT_FALSE(campaign.GetCityData(3).IsDirty());
    EXPECT_FALSE(campaign.IsDirty());
}

TEST(SinglePlayerData, NewCitiesStartEmpty) {
    app::SinglePlayerData campaign;
    app::SinglePlayerCitySaveData& city = campaign.GetCityData(4);
    EXPECT_EQ(city.ID(), 4);
    EXPECT_TRUE(city.ZoneNodes().empty());
    EXPECT_EQ(city.TotalGamesPlayed(), 0);
    EXPECT_FALSE(city.Unlocked());
}

}  // namespace

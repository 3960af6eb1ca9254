/*
 * Checks which of two recipes a campaign zone lets through, and that those returned have level 2.
 */
#include "app/data/online/AccountRecipeData.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(AccountRecipeDataZones, CampaignZonesPickTheCitysRecipes) {
    struct Case {
        int zone;
        std::vector<int> ids;
    };
    // Zones 0 and 3 give 7, zones 4 and 7 give 8; 8 and -1 filter nothing.
    for (const Case& c : {Case{0, {7}}, Case{3, {7}}, Case{4, {8}}, Case{7, {8}}, Case{8, {7, 8}},
                          Case{-1, {7, 8}}}) {
        std::vector<int> ids;
        for (const app::AccountRecipeData& d : app::CityRecipesForZone({7, 8}, c.zone)) {
            ids.push_back(d.ID);
            EXPECT_EQ(d.Level, 2);
        }
        EXPECT_EQ(ids, c.ids) << c.zone;
    }
}

}  // namespace

// The campaign's workers: the jobs of a choice of cities and levels, and the
// same results whether one worker or several play them.
#include "sim/CampaignRun.h"

#include <gtest/gtest.h>

#include "sim/SimLevel.h"

namespace {

const sim::SimContent& runContent() {
    static const sim::SimContent loaded = *sim::SimContent::Load(sim::SimContent::DefaultAssets());
    return loaded;
}

TEST(CampaignRun, JobsCoverTheChosenLevelsAndSeeds) {
    const auto all = sim::CampaignJobs(runContent(), {}, {}, 2, 5, {});
    std::size_t levels = 0;
    for (const auto& city : runContent().cities)
        levels += city.size();
    EXPECT_EQ(all.size(), levels * 2);
    const auto some = sim::CampaignJobs(runContent(), {2, 99}, {1, 16, 40}, 3, 5, {});
    ASSERT_EQ(some.size(), 6u);  // city 99 and level 40 do not exist
    EXPECT_EQ(some[0].city, 2);
    EXPECT_EQ(some[0].zone, 1);
    EXPECT_EQ(some[0].seed, 5);
    EXPECT_EQ(some[2].seed, 7);
    EXPECT_EQ(some[3].zone, 16);
}

TEST(CampaignRun, SeveralWorkersPlayWhatOnePlays) {
    const auto jobs = sim::CampaignJobs(runContent(), {1}, {1, 5, 9}, 2, 1, {});
    const auto one = sim::PlayCampaign(runContent(), jobs, 1);
    const auto three = sim::PlayCampaign(runContent(), jobs, 3);
    ASSERT_EQ(one.size(), jobs.size());
    ASSERT_EQ(three.size(), jobs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        EXPECT_TRUE(three[i].ok) << three[i].error;
        EXPECT_EQ(sim::FormatLevel(one[i]), sim::FormatLevel(three[i]));
    }
}

}  // namespace

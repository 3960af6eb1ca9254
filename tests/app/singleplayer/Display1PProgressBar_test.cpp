// The city bar: markers along the bar at their thresholds, the milestone
// granted after the animated fill (one per layout) through the reveal
// queue, the bubble counting the levels left, and each count taken from
// the bar's own city.
#include "app/singleplayer/Display1PProgressBar.h"

#include <gtest/gtest.h>

#include "CampaignFixture.h"
#include "app/ui/ScreenProgressionRewards.h"
#include "engine/assets/template.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace {

// Builds a small bar by hand instead of from the shipped template, so the sizes behind the
// expected marker positions are in plain sight.
class Display1PProgressBarTest : public test::CampaignFixture {
protected:
    Display1PProgressBarTest() {
        eng::GameObject* root = world->createUIObject("Bar");
        bar = root->addComponent<app::Display1PProgressBar>();
        eng::GameObject* fill = world->createUIObject("Fill", root);
        // The width of 800 and the height of 10 are what the marker positions are worked out from.
        fill->rectTransform()->setSizeDelta({800, 50});
        fill->rectTransform()->setAnchoredPosition({0, 10});
        bar->followerFillbar = fill->addComponent<eng::Image>();
        bar->rewards2 = world->createUIObject("Rewards", root);
        // The marker's children are found by name, "Icon" and "Label" here too, so a renamed child
        // would break the lookups.
        bar->rewardObject = eng::Template::fromJson(
            "marker", nlohmann::json::parse(R"({"name": "Marker", "children": [
                {"name": "Back", "components": [{"type": "Image"}]},
                {"name": "Icon", "components": [{"type": "Image"}]},
                {"name": "Label", "components": [{"type": "Label"}]}]})"));
        player().setLunchBreakCityID(0);
    }
    // A passed marker has its icon fully transparent. A marker that does not exist counts as not
    // passed.
    bool looksPassed(int index) const {
        eng::GameObject* marker = bar->Marker(index);
        return marker && marker->findChild("Icon")->getComponent<eng::Image>()->color().a == 0;
    }

    app::Display1PProgressBar* bar = nullptr;
};

TEST_F(Display1PProgressBarTest, MarkersSitAtTheirThresholdsAlongTheFill) {
    city(0, 16, {4, 8, 16});
    bar->UpdateCityBGAndInfo(false);
    // The fill runs from -400 to 400, so x is -400 + 800 * threshold / 16: 4 gives -200, 8 gives 0
    // and 16 gives 400, the right end.
    const float xs[] = {-200, 0, 400};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(bar->Marker(i), nullptr) << i;
        EXPECT_FLOAT_EQ(bar->Marker(i)->rectTransform()->anchoredPosition().x, xs[i]) << i;
        EXPECT_FLOAT_EQ(bar->Marker(i)->rectTransform()->anchoredPosition().y, 10) << i;
    }
    // Three milestones make markers 0 to 2; an index past them gives null.
    EXPECT_EQ(bar->Marker(3), nullptr);
    // The label is the reward's amount, the same 10 that the next test finds in the reveal queue.
    EXPECT_EQ(bar->Marker(0)->findChild("Label")->getComponent<eng::Label>()->text(), "10");
}

// Before, a marker looked passed only one level beyond its threshold while
// the grant came at the threshold itself.
TEST_F(Display1PProgressBarTest, AMilestoneLooksPassedWhenItIsPaid) {
    app::SinglePlayerCitySaveData& save = city(0, 16, {4, 8, 16});
    clear(save, 4);
    bar->UpdateCityBGAndInfo(true);
    EXPECT_FLOAT_EQ(bar->followerFillbar->fillAmount(), 0) << "the animated fill starts empty";
    // No time has run yet: the marker already looks passed while the fill is empty and the grant
    // still waits for it.
    EXPECT_TRUE(looksPassed(0));
    EXPECT_FALSE(looksPassed(1));
    // Two seconds outlast the fill, which stops at 4 / 16 = 0.25; by then the tier has moved and
    // the reward is queued.
    seconds(2);
    EXPECT_FLOAT_EQ(bar->followerFillbar->fillAmount(), 0.25f);
    EXPECT_EQ(save.RewardTier(), 1);
    // ASSERT, since front() on an empty queue is undefined.
    ASSERT_EQ(app::ScreenProgressionRewards::rewardType.size(), 1u);
    EXPECT_EQ(app::ScreenProgressionRewards::rewardValues.front(), std::vector<int>{10});
    EXPECT_EQ(count(app::FLOW::PROGRESSION_REWARDS_OPEN), 1);
}

TEST_F(Display1PProgressBarTest, OneMilestoneALayoutAndNoneTwice) {
    app::SinglePlayerCitySaveData& save = city(0, 16, {4, 8, 16});
    // Nine cleared levels pass the thresholds 4 and 8 but not 16, so two milestones are owed: the
    // first layout pays one, the second the other, and the third finds nothing due.
    clear(save, 9);
    bar->UpdateCityBGAndInfo(true);
    seconds(2);
    EXPECT_EQ(save.RewardTier(), 1) << "the second waits for the next layout";
    bar->UpdateCityBGAndInfo(true);
    seconds(2);
    EXPECT_EQ(save.RewardTier(), 2);
    bar->UpdateCityBGAndInfo(true);
    seconds(2);
    EXPECT_EQ(save.RewardTier(), 2);
    // Counts the queue over all three layouts: a milestone paid again would show here even if the
    // tier stayed at 2.
    EXPECT_EQ(app::ScreenProgressionRewards::rewardType.size(), 2u);
}

TEST_F(Display1PProgressBarTest, AStillLayoutGrantsNothing) {
    app::SinglePlayerCitySaveData& save = city(0, 16, {4, 8, 16});
    clear(save, 4);
    // Without the animation the fill is set straight to its end, and as the grant hangs on the
    // animated fill, the milestone stays owed for a later animated layout.
    bar->UpdateCityBGAndInfo(false);
    seconds(1);
    EXPECT_FLOAT_EQ(bar->followerFillbar->fillAmount(), 0.25f);
    EXPECT_EQ(save.RewardTier(), 0);
    EXPECT_TRUE(app::ScreenProgressionRewards::rewardType.empty());
}

// A city whose record has no milestones divided by a missing last tier.
TEST_F(Display1PProgressBarTest, ACityWithoutMilestonesShowsOnlyItsFill) {
    app::SinglePlayerCitySaveData& save = city(0, 16, {});
    // With no tiers to measure by, the fill goes by the city's level count: 15 of 16.
    clear(save, 15);
    bar->UpdateCityBGAndInfo(true);
    seconds(2);
    EXPECT_EQ(bar->Marker(0), nullptr);
    EXPECT_FLOAT_EQ(bar->followerFillbar->fillAmount(), 15.0f / 16);
    EXPECT_TRUE(app::ScreenProgressionRewards::rewardType.empty());
    EXPECT_FALSE(bar->CalculateShowCTA(0, true));
}

// The bar of the next city counted the current city's granted tier.
TEST_F(Display1PProgressBarTest, TheBarCountsItsOwnCity) {
    city(0, 16, {4, 8, 16});
    app::SinglePlayerCitySaveData& next = city(1, 16, {4, 8, 16});
    // Read after the second city is made: adding a city moves the records.
    app::SinglePlayerCitySaveData& current = *app::Database::Cities().get(0)->SaveData();
    // All three of the current city's milestones count as granted. A bar reading this tier instead
    // of the next city's would find nothing left to pay.
    current.setRewardTier(3);
    clear(next, 4);
    // The offset counts from the player's current city, 0, so the bar shows city 1.
    bar->offsetID = 1;
    bar->UpdateCityBGAndInfo(true);
    seconds(2);
    EXPECT_EQ(next.RewardTier(), 1) << "the shown city's milestone was not paid";
    EXPECT_EQ(current.RewardTier(), 3);
}

TEST_F(Display1PProgressBarTest, MarkerIconsByRewardKind) {
    // The second argument picks the outfit's entry in this list. The entry is not always the
    // icon's name: "vegas" has to come out as "lasvegas".
    bar->checkerSkins = {"harbor", "vegas"};
    EXPECT_EQ(bar->determineRewardSkin(app::REWARD_TYPE::DIAMOND, 0), "diamond");
    EXPECT_EQ(bar->determineRewardSkin(app::REWARD_TYPE::TRUCK, 0), "coin");
    EXPECT_EQ(bar->determineRewardSkin(app::REWARD_TYPE::CITY, 0), "city");
    EXPECT_EQ(bar->determineRewardSkin(app::REWARD_TYPE::OUTFIT, 0), "harbor");
    EXPECT_EQ(bar->determineRewardSkin(app::REWARD_TYPE::OUTFIT, 1), "lasvegas");
}

}  // namespace

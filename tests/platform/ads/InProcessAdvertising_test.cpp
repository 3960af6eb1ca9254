// The ad network stand-in plays a video through the world's frames: watched
// to the end it rewards, left early it only closes; failures are reported.
#include "platform/ads/InProcessAdvertising.h"

#include <gtest/gtest.h>

#include "engine/world.h"

namespace {

// Writes the events into one list in the order they are raised, so a test can compare the whole
// sequence at once. The service gets its frames from the world, which moves only when a test calls
// run().
class InProcessAdvertisingTest : public ::testing::Test {
protected:
    InProcessAdvertisingTest() {
        ads.setWorld(&world);
        // Half a second puts run(0.1) inside the video, and a further run(0.6) past its end.
        ads.setVideoSeconds(0.5);
        // One handler serves four events: it captures the event's address, and name() turns that
        // back into a label.
        for (auto* e : {&ads.rewardedVideoAdOpened, &ads.rewardedVideoAdStarted,
                        &ads.rewardedVideoAdEnded, &ads.rewardedVideoAdClosed})
            e->add([this, e] { seen.push_back(name(e)); });
        ads.rewardedVideoAdRewarded.add([this](const std::string&) { seen.push_back("rewarded"); });
        ads.rewardedVideoAdShowFailed.add([this](const platform::AdError& e) {
            seen.push_back("failed " + std::to_string(e.code));
        });
    }
    // Compares addresses, not contents. Whatever is not one of the first three counts as closed,
    // so it suits only the events hooked up in the constructor's loop.
    std::string name(const eng::Event<>* e) const {
        if (e == &ads.rewardedVideoAdOpened) return "opened";
        if (e == &ads.rewardedVideoAdStarted) return "started";
        if (e == &ads.rewardedVideoAdEnded) return "ended";
        return "closed";
    }
    // Steps the world in frames of 1/60 second until the time is used up; 0.1 takes about six
    // frames.
    void run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60)
            world.step(1.0 / 60);
    }
    // Must stay above ads: members are destroyed in reverse order, so the world outlives the
    // service that was given its address.
    eng::World world;
    platform::InProcessAdvertising ads;
    std::vector<std::string> seen;
};

TEST_F(InProcessAdvertisingTest, AWatchedVideoRewardsThenCloses) {
    ads.showRewardedVideo();
    EXPECT_TRUE(seen.empty());  // nothing inside the call
    run(0.1);
    EXPECT_EQ(seen, (std::vector<std::string>{"opened", "started"}));
    run(0.6);
    EXPECT_EQ(seen, (std::vector<std::string>{"opened", "started", "ended", "rewarded", "closed"}));
    EXPECT_FALSE(ads.videoPlaying());
}

TEST_F(InProcessAdvertisingTest, AVideoLeftEarlyClosesWithoutReward) {
    ads.showRewardedVideo();
    run(0.1);
    ads.closeVideo();
    // Runs well past the half second the video would have lasted, so a late reward would show up
    // in the list.
    run(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"opened", "started", "closed"}));
}

TEST_F(InProcessAdvertisingTest, AFailedShowReportsItsError) {
    // The failure replaces the whole sequence: no opened or closed event comes with it, only the
    // error with its code.
    ads.failNextVideo({7, "no fill"});
    ads.showRewardedVideo();
    run(1);
    EXPECT_EQ(seen, std::vector<std::string>{"failed 7"});
}

TEST_F(InProcessAdvertisingTest, CreditsAreReportedOnceAndAddUp) {
    std::vector<std::map<std::string, std::string>> credited;
    ads.offerwallAdCredited.add(
        [&](const std::map<std::string, std::string>& v) { credited.push_back(v); });
    ads.getOfferwallCredits();  // none waiting: nothing raised
    ads.addOfferwallCredits(15);
    ads.getOfferwallCredits();
    // The first request has already taken the 15, so this one raises nothing and the list ends
    // with two entries, not three.
    ads.getOfferwallCredits();
    run(0.1);
    ads.addOfferwallCredits(5);
    ads.getOfferwallCredits();
    run(0.1);
    ASSERT_EQ(credited.size(), 2u);
    EXPECT_EQ(credited[0].at("credits"), "15");
    EXPECT_EQ(credited[1].at("credits"), "5");
    // Each report carries the new credits and the running total: 15 + 5 = 20.
    EXPECT_EQ(credited[1].at("totalCredits"), "20");
}

TEST_F(InProcessAdvertisingTest, EachOpenedWallVisitPaysItsCreditsOnce) {
    std::vector<std::string> credits;
    ads.offerwallAdCredited.add(
        [&](const std::map<std::string, std::string>& v) { credits.push_back(v.at("credits")); });
    ads.setOfferwallCreditsPerVisit(5);
    // Makes the next visit fail, and a visit that never opened earns nothing, so the request after
    // it raises no event.
    ads.failNextOfferwall({3, "down"});
    ads.showOfferwall();  // not shown: no offer done
    run(0.1);
    ads.getOfferwallCredits();
    run(0.1);
    EXPECT_TRUE(credits.empty());
    ads.showOfferwall();
    run(0.1);
    ads.getOfferwallCredits();
    ads.getOfferwallCredits();
    run(0.1);
    EXPECT_EQ(credits, std::vector<std::string>{"5"});
}

TEST_F(InProcessAdvertisingTest, OfferwallOpensOrFails) {
    int opened = 0, failed = 0;
    ads.offerwallOpened.add([&] { ++opened; });
    ads.offerwallShowFailed.add([&](const platform::AdError&) { ++failed; });
    ads.showOfferwall();
    // Set between the two visits, so it hits only the second; both outcomes arrive during the one
    // run that follows.
    ads.failNextOfferwall({3, "down"});
    ads.showOfferwall();
    run(0.1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(failed, 1);
}

}  // namespace

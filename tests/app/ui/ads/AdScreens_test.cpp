// The rewarded video pays only for a video watched to the end, once; the
// close button and a failed show pay nothing; the opener's handler hears
// its own video only; sound comes back as the player set it. The offer
// wall asks for credits and closes on failures.
#include <gtest/gtest.h>

#include "app/common/TransitionManager.h"
#include "app/data/save/GameData.h"
#include "app/startup/StartupFixture.h"
#include "app/ui/ads/ScreenAdvertisementMock.h"
#include "app/ui/ads/ScreenOfferWall.h"
#include "app/ui/shop/ShopScreens.h"
#include "pw/sound/SoundManager.h"

namespace {

using app::FLOW;
using app::ScreenAdvertisementMock;

class AdScreensTest : public test::StartupFixture {
protected:
    AdScreensTest() {
        app::TransitionManager::resetForTests();
        app::registerShopScreens();
        ads().setVideoSeconds(0.5);
        rewards =
            ScreenAdvertisementMock::eventDispatchAdvertisementReward.subscribe([this] { ++paid; });
    }
    ~AdScreensTest() override { ScreenAdvertisementMock::resetForTests(); }
    platform::InProcessAdvertising& ads() { return services.advertising; }
    ScreenAdvertisementMock* openVideo() {
        auto* screen = openScreen<ScreenAdvertisementMock>("AdvertisementMock");
        frame();
        return screen;
    }
    int closes(FLOW flow) const {
        int n = 0;
        for (const auto& f : flows)
            n += f.flow == flow;
        return n;
    }
    int paid = 0;
    eng::Subscription rewards;
};

TEST_F(AdScreensTest, AWatchedVideoPaysOnceAndCloses) {
    auto* screen = openVideo();
    ASSERT_TRUE(screen && screen->playingBar);
    EXPECT_EQ(ads().count("showRewardedVideo"), 1);
    seconds(1);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(closes(FLOW::ADVERTISEMENT_CLOSE), 1);
    screen->RewardedVideoAdRewardedEvent();  // a second report changes nothing
    EXPECT_EQ(paid, 1);
}

TEST_F(AdScreensTest, ClosingBeforeTheEndPaysNothing) {
    // The close button used to pay as if the video had been watched.
    auto* screen = openVideo();
    seconds(0.1);
    screen->OnClickClose();
    screen->OnClickClose();
    EXPECT_EQ(closes(FLOW::ADVERTISEMENT_CLOSE), 1);
    world->destroyImmediate(&screen->gameObject());
    seconds(1);  // the network finishes its video: nobody hears it
    EXPECT_EQ(paid, 0);
}

TEST_F(AdScreensTest, AVideoClosedInTheNetworkBeforeItsEndPaysNothing) {
    openVideo();
    seconds(0.1);
    ads().closeVideo();
    EXPECT_EQ(closes(FLOW::ADVERTISEMENT_CLOSE), 1);
    seconds(1);
    EXPECT_EQ(paid, 0);
}

TEST_F(AdScreensTest, AFailedShowTellsThePlayerAndPaysNothing) {
    ads().failNextVideo({509, "no fill"});
    auto* screen = openVideo();
    frame();
    EXPECT_TRUE(raised(FLOW::PROMPT_CONTINUE_OPEN));
    EXPECT_EQ(app::ScreenPromptContinue::PromptMessage,
              app::I18n::GetString(ScreenAdvertisementMock::kUnavailableKey));
    EXPECT_FALSE(raised(FLOW::ADVERTISEMENT_CLOSE));
    ASSERT_TRUE(app::ScreenPromptContinue::OnContinueAction);
    app::ScreenPromptContinue::OnContinueAction();
    EXPECT_EQ(closes(FLOW::ADVERTISEMENT_CLOSE), 1);
    EXPECT_EQ(paid, 0);
    (void)screen;
}

TEST_F(AdScreensTest, AnOpenersHandlerHearsItsOwnVideoOnly) {
    int dailyPaid = 0;
    ScreenAdvertisementMock::OpenForReward([&] { ++dailyPaid; });
    EXPECT_TRUE(raised(FLOW::ADVERTISEMENT_OPEN));
    auto* first = openVideo();
    seconds(1);
    EXPECT_EQ(dailyPaid, 1);
    world->destroyImmediate(&first->gameObject());
    // The next video is someone else's: the first opener is not paid again.
    auto* second = openVideo();
    seconds(1);
    EXPECT_EQ(dailyPaid, 1);
    EXPECT_EQ(paid, 2);
    (void)second;
}

TEST_F(AdScreensTest, AHandlerForAVideoLeftEarlyIsDropped) {
    int outOfMovesPaid = 0;
    ScreenAdvertisementMock::OpenForReward([&] { ++outOfMovesPaid; });
    auto* first = openVideo();
    first->OnClickClose();
    world->destroyImmediate(&first->gameObject());
    openVideo();
    seconds(1);
    EXPECT_EQ(outOfMovesPaid, 0);
}

TEST_F(AdScreensTest, SoundIsMutedWhileOpenAndRestoredFromSettings) {
    ASSERT_TRUE(app::Database::GameData());
    app::Database::GameData()->setIsMusicMuted(true);
    auto* screen = openVideo();
    EXPECT_TRUE(pw::SoundManager::sfxController().Mute());
    EXPECT_TRUE(pw::SoundManager::musicController().Mute());
    world->destroyImmediate(&screen->gameObject());
    EXPECT_TRUE(pw::SoundManager::musicController().Mute());
    EXPECT_FALSE(pw::SoundManager::sfxController().Mute());
    EXPECT_FALSE(pw::SoundManager::voiceController().Mute());
}

TEST_F(AdScreensTest, TheOfferWallAsksForCreditsAndClosesOnFailure) {
    auto* wall = openScreen<app::ScreenOfferWall>("OfferWall");
    frame();
    frame();  // the wall opens: credits are asked for
    EXPECT_EQ(ads().count("showOfferwall"), 1);
    EXPECT_EQ(ads().count("getOfferwallCredits"), 1);
    wall->OnClickClose();
    EXPECT_EQ(ads().count("getOfferwallCredits"), 2);
    EXPECT_EQ(closes(FLOW::OFFER_WALL_CLOSE), 1);
    world->destroyImmediate(&wall->gameObject());

    ads().failNextOfferwall({2, "down"});
    openScreen<app::ScreenOfferWall>("OfferWall");
    frame();
    frame();
    EXPECT_EQ(closes(FLOW::OFFER_WALL_CLOSE), 2);
}

}  // namespace

// The out-of-moves prompt's video: watched to its end, it grants the extra
// moves and the prompt closes; closed early, it grants nothing. (The prompt
// used to open the video without ever hearing its reward.)
#include <gtest/gtest.h>

#include "app/ui/ShopFixture.h"
#include "app/ui/prompts/EconomyScreens.h"
#include "app/ui/prompts/ScreenInLevelPrompt.h"

namespace {

using app::FLOW;

class OutOfMovesVideoTest : public test::ShopFixture {
protected:
    OutOfMovesVideoTest() {
        app::registerEconomyScreens();
        services.advertising.setVideoSeconds(0.5);
        load();
    }
};

TEST_F(OutOfMovesVideoTest, AWatchedVideoGrantsTheMovesOnce) {
    auto* prompt = openScreen<app::ScreenOutOfMoves>("OutOfMovesPrompt");
    ASSERT_TRUE(prompt);
    prompt->OnClickWatchAd();
    ASSERT_EQ(raisedCount(FLOW::ADVERTISEMENT_OPEN), 1);
    auto* video = openScreen<app::ScreenAdvertisementMock>("AdvertisementMock");
    ASSERT_TRUE(video);
    seconds(1.5);
    EXPECT_TRUE(video->rewarded());
    EXPECT_EQ(raisedCount(FLOW::OUT_OF_MOVES_CLOSE), 1);
}

TEST_F(OutOfMovesVideoTest, AVideoLeftEarlyGrantsNothing) {
    auto* prompt = openScreen<app::ScreenOutOfMoves>("OutOfMovesPrompt");
    prompt->OnClickWatchAd();
    auto* video = openScreen<app::ScreenAdvertisementMock>("AdvertisementMock");
    video->OnClickClose();
    world.destroyImmediate(&video->gameObject());
    seconds(1.5);
    EXPECT_EQ(raisedCount(FLOW::OUT_OF_MOVES_CLOSE), 0);
}

}  // namespace

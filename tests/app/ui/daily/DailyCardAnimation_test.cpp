// The daily reward's cards move: each plays its day's looping animation
// in place of the still icon.
#include <gtest/gtest.h>

#include <string>

#include "app/ui/ShopFixture.h"
#include "app/ui/daily/DailyRewardCycle.h"
#include "app/ui/daily/ScreenDailyRewards.h"
#include "engine/game_object.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/track_entry.h"
#include "engine/ui/image.h"

namespace {

using app::ScreenDailyRewards;

// Loads the shop's data before a test sets the player's day or opens the screen.
class DailyCardAnimationTest : public test::ShopFixture {
protected:
    DailyCardAnimationTest() { load(); }
};

TEST_F(DailyCardAnimationTest, EachCardLoopsItsDaysAnimation) {
    for (int day : {1, 5, 7}) {
        // The day is set before the screen opens, because the cards are laid out from it.
        player().setDailyRewardDay(day);
        player().setDailyRewardResetDate("");
        auto* screen = openScreen<ScreenDailyRewards>("DailyRewardsScreen");
        ASSERT_TRUE(screen);
        for (int i = 0; i < ScreenDailyRewards::kCards; ++i) {
            const ScreenDailyRewards::Card& card = screen->cards[static_cast<std::size_t>(i)];
            ASSERT_TRUE(card.animation && card.animation->valid()) << day << " card " << i;
            const eng::TrackEntry* playing = card.animation->state().getCurrent(0);
            ASSERT_NE(playing, nullptr);
            // The first card stands for the player's current day and card i for i days later.
            // DayAfter works out which day that is, so the test also holds when the row runs past
            // day 7.
            EXPECT_EQ(playing->animationName(),
                      app::daily::CardAnimation(app::daily::DayAfter(day, i)));
            EXPECT_TRUE(playing->loop());
            ASSERT_TRUE(card.icon);
            EXPECT_FALSE(card.icon->gameObject().activeSelf()) << "the animation shows instead";
        }
        // Removes this screen before the next day is tried, so the next opening builds its cards
        // afresh.
        world.destroyImmediate(&screen->gameObject());
    }
}

}  // namespace

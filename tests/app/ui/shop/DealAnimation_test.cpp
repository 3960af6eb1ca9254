// The special offer's chest moves: a currency deal plays its own looping
// animation in place of the still chest; an item deal shows its picture.
#include <gtest/gtest.h>

#include <string>

#include "app/ui/ShopFixture.h"
#include "app/ui/shop/ScreenSpecialOffer.h"
#include "app/ui/shop/SpecialDeals.h"
#include "engine/game_object.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/track_entry.h"
#include "engine/transform.h"

namespace {

using app::ScreenSpecialOffer;

class DealAnimationTest : public test::ShopFixture {
protected:
    // Sets the remote deal id before loading, because the popup takes its deal from the loaded
    // settings. Changing the id afterwards would leave the earlier deal showing.
    ScreenSpecialOffer* offer(int dealId) {
        remote.set("IAP_deal_of_day_ID", dealId);
        load();
        return openScreen<ScreenSpecialOffer>("SpecialOffer");
    }
};

TEST_F(DealAnimationTest, ACurrencyDealPlaysItsAnimationInPlaceOfTheStillChest) {
    const std::pair<int, const char*> cases[] = {
        {0, "iap_deal_diamonds"}, {1, "iap_deal_coins"}, {13, "iap_free_diamonds"}};
    for (const auto& [id, name] : cases) {
        EXPECT_EQ(ScreenSpecialOffer::AnimationName(app::SpecialDealFor(id)), name) << id;
        ScreenSpecialOffer* screen = offer(id);
        ASSERT_TRUE(screen && screen->specialDealRig && screen->specialDealAnimation) << id;
        ASSERT_TRUE(screen->specialDealRig->valid()) << id;
        // Track 0 is where the deal's animation is expected. It must loop, or the chest would stop
        // moving after one pass.
        const eng::TrackEntry* playing = screen->specialDealRig->state().getCurrent(0);
        ASSERT_NE(playing, nullptr) << id;
        EXPECT_EQ(playing->animationName(), name) << id;
        EXPECT_TRUE(playing->loop()) << id;
        // Of everything under the animation holder only the rig may be active. A still chest left
        // on would show behind the moving one.
        for (eng::Transform* child : screen->specialDealAnimation->transform().children())
            EXPECT_EQ(child->gameObject().activeSelf(),
                      &child->gameObject() == &screen->specialDealRig->gameObject())
                << id << " " << child->gameObject().name();
        // Removes this popup at once so the next id opens a fresh one instead of meeting the old
        // deal's.
        world.destroyImmediate(&screen->gameObject());
    }
}

}  // namespace

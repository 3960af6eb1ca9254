/*
 * Checks that an emote's price follows a remote factor and that its mood pictures survive loading,
 * with unknown moods dropped and moods without a picture answered by the default.
 */
#include "app/data/FoodmojiData.h"

#include <gtest/gtest.h>

#include "app/data/Manifests.h"
#include "app/data/RecordFixture.h"
#include "app/data/RemoteSettingsKeys.h"
#include "engine/log.h"

namespace {

using app::FoodmojiType;

class FoodmojiPriceTest : public test::RecordFixture {};

TEST_F(FoodmojiPriceTest, EmotesUseTheTruckPriceFactor) {
    app::FoodmojiData emote;
    emote.baseCost = 30;
    setRemote(app::RemoteSettingsKeys::TruckPriceFactor, 1.5f);
    // A decoy: 30 x 1.5 is 45, while the recipe factor would give 90.
    setRemote(app::RemoteSettingsKeys::RecipePriceFactor, 3.0f);
    EXPECT_EQ(emote.BaseCost(), 45);
}

TEST(FoodmojiDataTest, MoodsWithoutAPictureShowTheDefault) {
    app::FoodmojiManifest emotes;
    eng::LogCapture log;
    // Key 1 is Sad and is kept; key 7 matches no mood, so one entry remains and Angry falls back
    // to yum.
    ASSERT_TRUE(emotes.LoadFromJson(
        R"({"dictionary":{"m_keys":[0],"m_values":[{"id":0,"defaultSprite":"yum",)"
        R"("sprites":{"m_keys":[1,7],"m_values":["yum_sad","yum_odd"]}}]}})",
        "test"));
    const app::FoodmojiData* emote = emotes.Get(0);
    ASSERT_NE(emote, nullptr);
    EXPECT_EQ(emote->GetSprite(FoodmojiType::Sad), "yum_sad");
    EXPECT_EQ(emote->GetSprite(FoodmojiType::Angry), "yum");
    EXPECT_EQ(emote->sprites.size(), 1u);
    EXPECT_TRUE(log.containsPart("picture for unknown mood 7 dropped"));
    EXPECT_EQ(emote->SaveData(), nullptr);
}

}  // namespace

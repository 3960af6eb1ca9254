// The deal of the day for every id the remote settings can send: the ids
// the deal table has show their own pictures and featured item; any other
// int, however far out (negative, past the table, the int's ends), shows
// deal 0 with a log line; a value that is not a whole int within range
// (a fraction, a float past the int range, a text, a flag) keeps the
// record's default, deal 0. Nothing indexes past the table.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <variant>

#include "app/data/RemoteSettingsData.h"
#include "app/ui/ShopFixture.h"
#include "app/ui/shop/ScreenSpecialOffer.h"
#include "app/ui/shop/SpecialDeals.h"
#include "engine/log.h"
#include "engine/ui/image.h"

namespace {

using app::DealItem;

struct DealRow {
    int id;
    bool animated, still;
    DealItem item;
    int itemID;
    const char* sprite;
};

// The deal table as the shop shows it.
constexpr DealRow kDealTable[] = {
    {0, true, false, DealItem::None, -1, "icons/icon_diamond"},
    {1, true, false, DealItem::None, -1, "icons/icon_coin"},
    {2, false, true, DealItem::Emote, 1, "stage/face_yum"},
    {3, false, true, DealItem::Emote, 2, "stage/face_drool"},
    {4, false, true, DealItem::Emote, 3, "stage/face_love"},
    {5, false, true, DealItem::Emote, 4, "stage/face_grin"},
    {6, false, true, DealItem::Emote, 5, "stage/face_shock"},
    {7, false, true, DealItem::Emote, 6, "stage/face_cool"},
    {8, false, true, DealItem::Emote, 7, "stage/face_cry"},
    {9, false, true, DealItem::Emote, 8, "stage/face_starstruck"},
    {10, false, true, DealItem::Emote, 9, "stage/face_unsure"},
    {11, false, true, DealItem::Emote, 10, "stage/face_angry"},
    {12, false, true, DealItem::Emote, 11, "stage/face_happy"},
    {13, true, true, DealItem::Outfit, 3, "stage/chef"},
    {14, false, true, DealItem::Emote, 12, "stage/face_sleepy"},
};

void expectDeal(const app::SpecialDeal& deal, const DealRow& row) {
    EXPECT_EQ(deal.id, row.id);
    EXPECT_EQ(deal.animated, row.animated);
    EXPECT_EQ(deal.still, row.still);
    EXPECT_EQ(deal.item, row.item);
    EXPECT_EQ(deal.itemID, row.itemID);
    EXPECT_EQ(deal.sprite, row.sprite);
    EXPECT_FALSE(deal.descriptionKey.empty());
}

class DealOfDayTest : public test::ShopFixture {};

TEST_F(DealOfDayTest, EveryIdOfTheTableShowsItsOwnDealWithoutALogLine) {
    ASSERT_EQ(std::size(kDealTable), static_cast<std::size_t>(app::kSpecialDealCount));
    eng::LogCapture log;
    for (const DealRow& row : kDealTable) {
        SCOPED_TRACE(row.id);
        expectDeal(app::SpecialDealFor(row.id), row);
    }
    EXPECT_FALSE(log.containsPart("No deal"));
}

TEST_F(DealOfDayTest, AnyOtherIntShowsDealZeroAndSaysSo) {
    const int outside[] = {INT_MIN, INT_MIN + 1, -1000000, -2,          -1,     15,
                           16,      99,          1000000,  INT_MAX - 1, INT_MAX};
    for (int id : outside) {
        SCOPED_TRACE(id);
        eng::LogCapture log;
        expectDeal(app::SpecialDealFor(id), kDealTable[0]);
        EXPECT_TRUE(log.containsPart("No deal " + std::to_string(id)));
    }
}

struct RemoteCase {
    const char* name;
    platform::InProcessRemoteSettings::Value value;
    int shown;  // the deal the popup shows
};

class DealOfDayRemoteTest : public test::ShopFixture,
                            public ::testing::WithParamInterface<RemoteCase> {};

TEST_P(DealOfDayRemoteTest, WhatTheRemoteSettingsSendReachesThePopupSafely) {
    const RemoteCase& c = GetParam();
    const DealRow& row = kDealTable[c.shown];
    remote.set("IAP_deal_of_day_ID", c.value);
    load();
    expectDeal(app::TodaysDeal(), row);
    auto* popup = openScreen<app::ScreenSpecialOffer>("SpecialOffer");
    ASSERT_TRUE(popup && popup->specialDealImage && popup->specialDealAnimation);
    EXPECT_EQ(popup->specialDealAnimation->activeSelf(), row.animated);
    EXPECT_EQ(popup->specialDealImage->gameObject().activeSelf(), row.still);
    if (row.still) {
        EXPECT_EQ(popup->specialDealImage->sprite(), row.sprite);
    }
}

INSTANTIATE_TEST_SUITE_P(
    RemoteValues, DealOfDayRemoteTest,
    ::testing::Values(RemoteCase{"first", 0, 0}, RemoteCase{"an_emote", 5, 5},
                      RemoteCase{"the_outfit", 13, 13}, RemoteCase{"the_last", 14, 14},
                      RemoteCase{"just_past_the_table", 15, 0}, RemoteCase{"negative", -1, 0},
                      RemoteCase{"the_ints_low_end", INT_MIN, 0},
                      RemoteCase{"the_ints_high_end", INT_MAX, 0},
                      RemoteCase{"a_whole_float", 7.0f, 7}, RemoteCase{"a_fraction", 2.5f, 0},
                      RemoteCase{"a_float_past_the_int_range", 1e12f, 0},
                      RemoteCase{"a_text", std::string("7"), 0}, RemoteCase{"a_flag", true, 0}),
    [](const ::testing::TestParamInfo<RemoteCase>& info) { return std::string(info.param.name); });

}  // namespace

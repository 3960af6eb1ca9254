// The codes table: seeded from the settings, edited settings win, rows
// added by hand stay, and a reward that is not JSON is left out.
#include "server/CouponCodes.h"

#include <gtest/gtest.h>

namespace server_coupon_codes_test {

using qgs::CodeRule;
using qgs::CouponCodes;
using qgs::Json;

// Runs CouponCodes on an in-memory database, with rows written by Seed in the first case and by
// plain SQL in the second, and reads them back through Find. Kind and code together pick a row, so
// a promo is not found as a coupon. Seeding again replaces the rules it names and leaves the
// others: SPRING goes from 5 claims to 1 while PLAIN stays.
TEST(CouponCodes, SeededFromTheSettingsWhichWinOverOlderRows) {
    qgs::Database db(":memory:");
    CouponCodes codes(db);
    codes.Seed(CouponCodes::kCoupon,
               {{"SPRING", CodeRule{5, Json{{"type", 1}, {"value", 20}}}}, {"PLAIN", CodeRule{}}});
    codes.Seed(CouponCodes::kPromo, {{"FRIENDS", CodeRule{0, Json{{"type", 0}, {"value", 100}}}}});
    ASSERT_TRUE(codes.Find(CouponCodes::kCoupon, "SPRING"));
    EXPECT_EQ(codes.Find(CouponCodes::kCoupon, "SPRING")->maxClaims, 5);
    EXPECT_EQ(codes.Find(CouponCodes::kCoupon, "SPRING")->reward["value"], 20);
    EXPECT_TRUE(codes.Find(CouponCodes::kCoupon, "PLAIN")->reward.is_null());
    EXPECT_FALSE(codes.Find(CouponCodes::kCoupon, "FRIENDS")) << "kinds are apart";
    EXPECT_FALSE(codes.Find(CouponCodes::kCoupon, "spring"))
        << "callers look up the upper-case code";

    codes.Seed(CouponCodes::kCoupon, {{"SPRING", CodeRule{1, Json{{"type", 0}, {"value", 7}}}}});
    EXPECT_EQ(codes.Find(CouponCodes::kCoupon, "SPRING")->maxClaims, 1);
    EXPECT_EQ(codes.Find(CouponCodes::kCoupon, "SPRING")->reward["value"], 7);
    EXPECT_TRUE(codes.Find(CouponCodes::kCoupon, "PLAIN"))
        << "a code the settings no longer list stays";
}

TEST(CouponCodes, RowsAddedByHandAreFoundAndBrokenRewardsLeftOut) {
    qgs::Database db(":memory:");
    CouponCodes codes(db);
    // The insert bypasses Seed and needs the table to exist, which the constructor has seen to.
    // Odd values therefore have to be handled when a row is read.
    db.Exec(
        "INSERT INTO coupon_codes (kind, code, max_claims, reward) VALUES "
        "('coupon', 'HANDMADE', -3, '{\"type\": 9, \"value\": 2}'), ('coupon', 'BROKEN', 2, 'not "
        "json')");
    ASSERT_TRUE(codes.Find(CouponCodes::kCoupon, "HANDMADE"));
    // A negative limit reads back as 0, so callers do not meet -3.
    EXPECT_EQ(codes.Find(CouponCodes::kCoupon, "HANDMADE")->maxClaims, 0);
    EXPECT_EQ(codes.Find(CouponCodes::kCoupon, "HANDMADE")->reward["type"], 9);
    ASSERT_TRUE(codes.Find(CouponCodes::kCoupon, "BROKEN"));
    // Only the reward is lost: the row is still found, with the same null reward that a plain rule
    // has.
    EXPECT_TRUE(codes.Find(CouponCodes::kCoupon, "BROKEN")->reward.is_null());
    // A second opening of the same store keeps the table.
    CouponCodes again(db);
    EXPECT_TRUE(again.Find(CouponCodes::kCoupon, "HANDMADE"));
}

}  // namespace server_coupon_codes_test

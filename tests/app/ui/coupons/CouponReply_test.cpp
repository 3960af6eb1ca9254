// The coupon service's replies, case by case, and the requests' query
// values: only "success": true grants, every malformed, oversized or
// refusing answer is a failure with its prompt key, and no answer at all
// (a time-out included) is a connection failure.
#include "app/ui/coupons/CouponReply.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "app/ui/coupons/CouponService.h"
#include "app/ui/coupons/PromoCodes.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/http/HttpClient.h"

namespace coupon_reply_test {

using app::CouponOutcome;
using app::PromoReward;
using app::REWARD_TYPE;

// One row of the table. The name only labels a failed check; key is the prompt's text key expected
// for the outcome, an empty string when the code is accepted and there is nothing to show.
struct ReplyCase {
    const char* name;
    platform::HttpResponse response;
    CouponOutcome outcome;
    const char* key;
};

// Builds a reply that did arrive: the first field says there was an answer and the last, the
// transport's error text, stays empty. The rows with no answer spell out the struct instead, with
// false and status 0.
platform::HttpResponse answer(std::string body, int status = 200) {
    return {true, status, std::move(body), {}};
}

TEST(CouponReply, EachKindOfReplyHasItsOutcomeAndPromptKey) {
    // The padding alone is kMaxCouponReplyBytes long, so the JSON around it pushes the body over
    // the limit. The text is well formed and says success, which leaves its size as the sole
    // reason to refuse it.
    const std::string oversized =
        R"({"success": true, "pad": ")" + std::string(app::kMaxCouponReplyBytes, 'x') + "\"}";
    // Each row changes one thing about the reply. The number 2 gives Invalid, while "2" as text
    // and 2.5 do not, so the code must be a whole JSON number. The status matters for a grant but
    // not for that refusal: success with status 500 is Unknown, yet error code 2 with status 400
    // is still Invalid.
    const ReplyCase cases[] = {
        {"valid", answer(R"({"success": true})"), CouponOutcome::Accepted, ""},
        {"invalid", answer(R"({"error_code": 2})"), CouponOutcome::Invalid, "coupon_error_invalid"},
        {"other error code", answer(R"({"error_code": 7})"), CouponOutcome::Unknown,
         "coupon_error_unknown"},
        {"already claimed", answer(R"({"error_code": 3})"), CouponOutcome::Unknown,
         "coupon_error_unknown"},
        {"error code as text", answer(R"({"error_code": "2"})"), CouponOutcome::Unknown,
         "coupon_error_unknown"},
        {"error code not whole", answer(R"({"error_code": 2.5})"), CouponOutcome::Unknown,
         "coupon_error_unknown"},
        {"success false", answer(R"({"success": false})"), CouponOutcome::Unknown,
         "coupon_error_unknown"},
        {"success false with code 2", answer(R"({"success": false, "error_code": 2})"),
         CouponOutcome::Invalid, "coupon_error_invalid"},
        {"success as text", answer(R"({"success": "true"})"), CouponOutcome::Unknown,
         "coupon_error_unknown"},
        {"success null", answer(R"({"success": null})"), CouponOutcome::Unknown,
         "coupon_error_unknown"},
        {"empty object", answer("{}"), CouponOutcome::Unknown, "coupon_error_unknown"},
        {"malformed", answer(R"({"success": tru)"), CouponOutcome::Unknown, "coupon_error_unknown"},
        {"not an object", answer(R"([{"success": true}])"), CouponOutcome::Unknown,
         "coupon_error_unknown"},
        {"html page", answer("<html>OK</html>"), CouponOutcome::Unknown, "coupon_error_unknown"},
        {"empty body", answer(""), CouponOutcome::Unknown, "coupon_error_unknown"},
        {"oversized", answer(oversized), CouponOutcome::Unknown, "coupon_error_unknown"},
        {"success on an error page", answer(R"({"success": true})", 500), CouponOutcome::Unknown,
         "coupon_error_unknown"},
        {"invalid on a bad request", answer(R"({"error_code": 2})", 400), CouponOutcome::Invalid,
         "coupon_error_invalid"},
        {"time-out",
         {false, 0, {}, "Timeout was reached"},
         CouponOutcome::Connection,
         "coupon_error_connection"},
        {"transport error",
         {false, 0, {}, "Couldn't connect to server"},
         CouponOutcome::Connection,
         "coupon_error_connection"},
        {"no answer, no text",
         {false, 0, {}, {}},
         CouponOutcome::Connection,
         "coupon_error_connection"},
    };
    for (const ReplyCase& c : cases) {
        const app::CouponVerdict verdict = app::readCouponReply(c.response);
        EXPECT_EQ(verdict.outcome, c.outcome) << c.name;
        // Compares the characters, not the pointers, and runs through the verdict's own outcome,
        // so a wrong outcome also shows up as a wrong key.
        EXPECT_STREQ(app::couponErrorKey(verdict.outcome), c.key) << c.name;
        // The verdict carries a reason in every row, the accepted one included, so a caller can
        // log it without checking the outcome first.
        EXPECT_FALSE(verdict.why.empty()) << c.name;
    }
}

// The outcome and the reward are judged apart: a reward that cannot be granted is dropped, but the
// coupon itself stays accepted.
TEST(CouponReply, AnAcceptedCouponPaysOnlyARewardThisGameCanGrant) {
    struct RewardCase {
        const char* body;
        // Empty means that the reply gave no usable reward. It does not mean that the coupon was
        // refused.
        std::optional<PromoReward> reward;
    };
    // The refused rewards cover an unsupported type, a zero or negative value, 100001 as too
    // large, a type sent as text and a reward that is an array. 9999999999 does not fit a 32-bit
    // int, whose top is 2147483647, so it must be turned down and not cut to some smaller number.
    const RewardCase cases[] = {
        {R"({"success": true, "reward": {"type": 1, "value": 20}})",
         PromoReward{REWARD_TYPE::DIAMOND, 20}},
        {R"({"success": true, "reward": {"type": 0, "value": 500}})",
         PromoReward{REWARD_TYPE::COIN, 500}},
        {R"({"success": true, "reward": {"type": 9, "value": 3}})",
         PromoReward{REWARD_TYPE::SAUCE, 3}},
        {R"({"success": true})", std::nullopt},
        {R"({"success": true, "reward": {"type": 2, "value": 4}})",
         std::nullopt},  // a truck: not here
        {R"({"success": true, "reward": {"type": 0, "value": 0}})", std::nullopt},
        {R"({"success": true, "reward": {"type": 0, "value": -5}})", std::nullopt},
        {R"({"success": true, "reward": {"type": 1, "value": 100001}})", std::nullopt},
        {R"({"success": true, "reward": {"type": 1, "value": 9999999999}})", std::nullopt},
        {R"({"success": true, "reward": {"type": "1", "value": 20}})", std::nullopt},
        {R"({"success": true, "reward": [1, 20]})", std::nullopt},
    };
    for (const RewardCase& c : cases) {
        // The status is left at its default of 200, so the body alone decides the result.
        const app::CouponVerdict verdict = app::readCouponReply(answer(c.body));
        EXPECT_EQ(verdict.outcome, CouponOutcome::Accepted) << c.body;
        EXPECT_EQ(verdict.reward, c.reward) << c.body;
    }
}

TEST(CouponService, CodesAndIdsTravelAsOneQueryValueEach) {
    // An empty user id leaves the id parameter out altogether; the URL does not end in a bare
    // "&id=".
    EXPECT_EQ(app::CouponService::couponUrl("http://h:1", "WELCOME2026", ""),
              "http://h:1/claim_coupon.php?code=WELCOME2026");
    // A raw '&' would end the code and start another parameter, so it travels as %26, the space as
    // %20 and '=' as %3D. The '&' before id is the URL's own separator and stays plain.
    EXPECT_EQ(app::CouponService::couponUrl("http://h:1", "a&b c=d", "u-1"),
              "http://h:1/claim_coupon.php?code=a%26b%20c%3Dd&id=u-1");
    // Unescaped, '#' would cut off the rest of the URL as a fragment, and a raw '%' would read as
    // the start of an escape.
    EXPECT_EQ(app::CouponService::couponUrl("http://h:1", "x#y?z/%", ""),
              "http://h:1/claim_coupon.php?code=x%23y%3Fz%2F%25");
    // Promo codes have their own path, and the id is escaped as the code is: "u-1&id=2" stays one
    // value and cannot add a second id.
    EXPECT_EQ(app::CouponService::promoUrl("http://h:1", "grubbleFriend", "u-1&id=2"),
              "http://h:1/claim_promo.php?code=grubbleFriend&id=u-1%26id%3D2");
}

TEST(PromoCodes, AreFoundInAnyCaseAndOthersAreNot) {
    EXPECT_EQ(app::findPromo("grubblefriend"), (PromoReward{REWARD_TYPE::DIAMOND, 50}));
    EXPECT_EQ(app::findPromo("GrubbleFriend"), (PromoReward{REWARD_TYPE::DIAMOND, 50}));
    // The lookup ignores case but does not trim, so a trailing space makes it another code.
    EXPECT_FALSE(app::findPromo("GRUBBLEFRIEND "));
    EXPECT_FALSE(app::findPromo("WELCOME2026"));
    EXPECT_FALSE(app::findPromo(""));
    // Holds for each entry of the table: the code is stored in upper case, and its reward is above
    // zero. A new promo entered in mixed case fails here.
    for (const auto& [code, reward] : app::promoCodes()) {
        EXPECT_EQ(code, app::upperCode(code));
        EXPECT_GT(reward.value, 0) << code;
    }
}

// A service that takes the connection and never answers: the client's own
// time-out ends the wait, and that is no answer, never a grant.
TEST(CouponReply, AServiceThatNeverAnswersIsAConnectionFailure) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port was left at zero, so the system picks a free one and parallel runs do not clash.
    // getsockname then reads back which port it was, for the URL.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // Once the socket listens, the system completes the connection by itself although accept is
    // not called. The client therefore connects and then waits for a reply that does not come.
    ASSERT_EQ(::listen(listener, 1), 0);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    const std::string base = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));

    platform::CurlHttpClient http;
    // The 300 ms limit is what ends this call, and it keeps the test short. The listener must stay
    // open until get returns, or the client would see a refused or reset connection instead of a
    // time-out.
    const platform::HttpResponse r =
        http.get(app::CouponService::couponUrl(base, "SLOW", ""), app::kMaxCouponReplyBytes + 1,
                 std::chrono::milliseconds(300));
    ::close(listener);
    EXPECT_EQ(app::readCouponReply(r).outcome, CouponOutcome::Connection) << r.error;
}

}  // namespace coupon_reply_test

// What the coupon service's answer means. The body must be a small JSON
// object: "success": true accepts the code (false does not: a refusal that
// happens to keep the key is still a refusal), otherwise "error_code" 2 is
// an invalid code and anything else, a malformed or an oversized body, or
// an HTTP error page, is an unknown failure. No answer at all (network,
// time-out) is a connection failure. An accepted coupon may name its reward
// ("reward": {"type", "value"}); one this screen cannot pay is ignored.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "app/ui/coupons/PromoCodes.h"

namespace platform {
struct HttpResponse;
}

namespace app {

enum class CouponOutcome { Accepted, Invalid, Unknown, Connection };

struct CouponVerdict {
    CouponOutcome outcome = CouponOutcome::Unknown;
    std::optional<PromoReward> reward;  // as the reply names it
    std::string why;                    // for the log
};

// A reply is a handful of keys; anything longer is not one.
inline constexpr std::size_t kMaxCouponReplyBytes = 2048;
// The largest amount a coupon reply may grant.
inline constexpr int kMaxCouponRewardValue = 100000;

CouponVerdict readCouponReply(const platform::HttpResponse& response);

// The prompt's text key of a failure ("" for Accepted).
const char* couponErrorKey(CouponOutcome outcome);

}  // namespace app

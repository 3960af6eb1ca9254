/*
 * Judges one HTTP answer and turns it into a verdict with an optional reward and a reason for the
 * log. The checks run from the outside in: whether anything arrived, its length, its JSON form,
 * then the success key and last the error code, and the first one that decides returns.
 * couponErrorKey turns the outcome into the text key that the prompt shows.
 */
#include "app/ui/coupons/CouponReply.h"

#include <nlohmann/json.hpp>

#include "platform/http/HttpClient.h"

namespace app {

namespace {

std::optional<PromoReward> namedReward(const nlohmann::json& body) {
    const auto it = body.find("reward");
    if (it == body.end() || !it->is_object()) return std::nullopt;
    const auto type = it->find("type");
    const auto value = it->find("value");
    if (type == it->end() || value == it->end() || !type->is_number_integer() ||
        !value->is_number_integer())
        return std::nullopt;
    // Both numbers are read in 64 bits and narrowed only after the checks, so a value of
    // 4294967297 fails the limit instead of wrapping to 1 as an int.
    const auto t = type->get<std::int64_t>();
    const auto v = value->get<std::int64_t>();
    // Only what the reveal screen can pay.
    const bool payable = t == static_cast<int>(REWARD_TYPE::COIN) ||
                         t == static_cast<int>(REWARD_TYPE::DIAMOND) ||
                         t == static_cast<int>(REWARD_TYPE::SAUCE);
    if (!payable || v < 1 || v > kMaxCouponRewardValue) return std::nullopt;
    return PromoReward{static_cast<REWARD_TYPE>(t), static_cast<int>(v)};
}

CouponVerdict failed(CouponOutcome outcome, std::string why) {
    return {outcome, std::nullopt, std::move(why)};
}

}  // namespace

CouponVerdict readCouponReply(const platform::HttpResponse& response) {
    if (!response.received)
        return failed(CouponOutcome::Connection,
                      response.error.empty() ? "no answer" : response.error);
    if (response.body.size() > kMaxCouponReplyBytes)
        return failed(CouponOutcome::Unknown, "the reply is too long");
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next check refuses.
    const nlohmann::json body = nlohmann::json::parse(response.body, nullptr, false);
    if (body.is_discarded() || !body.is_object())
        return failed(CouponOutcome::Unknown, "the reply is not a JSON object");
    const bool httpOk = response.status >= 200 && response.status < 300;
    const auto success = body.find("success");
    if (success != body.end() && success->is_boolean() && success->get<bool>()) {
        // A body that claims success under status 500 pays nothing.
        if (!httpOk)
            return failed(CouponOutcome::Unknown, "HTTP " + std::to_string(response.status));
        return {CouponOutcome::Accepted, namedReward(body), "accepted"};
    }
    const auto code = body.find("error_code");
    // The HTTP status plays no part here, so a 400 with error_code 2 still counts as an invalid
    // code. A 2.0 or "2" is not a whole number in JSON terms and ends as Unknown.
    if (code != body.end() && code->is_number_integer() && code->get<std::int64_t>() == 2)
        return failed(CouponOutcome::Invalid, "error_code 2");
    // The log names no part of the reply beyond a number.
    if (code != body.end())
        return failed(CouponOutcome::Unknown,
                      code->is_number_integer()
                          ? "error_code " + std::to_string(code->get<std::int64_t>())
                          : std::string("an error_code that is not a whole number"));
    return failed(CouponOutcome::Unknown,
                  success != body.end() ? "success is not true" : "no success");
}

const char* couponErrorKey(CouponOutcome outcome) {
    switch (outcome) {
        case CouponOutcome::Accepted:
            return "";
        case CouponOutcome::Invalid:
            return "coupon_error_invalid";
        case CouponOutcome::Connection:
            return "coupon_error_connection";
        // Leaves the switch for the return below it, which also answers for a value outside the
        // enum.
        case CouponOutcome::Unknown:
            break;
    }
    return "coupon_error_unknown";
}

}  // namespace app

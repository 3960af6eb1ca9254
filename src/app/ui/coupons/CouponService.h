// The two requests of the coupon web service, plain GETs on the game's web
// address: "/claim_promo.php?code=...&id=<user id>" for a promotional code
// and "/claim_coupon.php?code=...&id=<user id>" for any other (the id lets
// the service pay each player a coupon once; it is left out before the
// player has a user id). Every query value is
// percent-encoded, so a code with "&", "=" or a space stays one value. The
// call runs on a worker thread; the answer is read back on the main thread
// by whoever waits on the future. Without a web client (offline runs) the
// answer is there at once, as no answer.
#pragma once

#include <chrono>
#include <future>
#include <string>
#include <string_view>

#include "platform/http/HttpClient.h"

namespace app {

struct CouponService {
    static constexpr std::string_view kPromoPath = "/claim_promo.php";
    static constexpr std::string_view kCouponPath = "/claim_coupon.php";
    static constexpr std::chrono::milliseconds kTimeout{10000};

    static std::string promoUrl(std::string_view base, std::string_view code,
                                std::string_view userId);
    static std::string couponUrl(std::string_view base, std::string_view code,
                                 std::string_view userId);

    // The GET of `url`, reading one byte past the reply limit so that an
    // oversized reply shows as one.
    static std::shared_future<platform::HttpResponse> get(const std::string& url);
};

}  // namespace app

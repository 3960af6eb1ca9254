/*
 * Builds the two claim addresses and sends them as GET requests off the main thread. The address
 * builders only join strings; get does the sending and hands back a shared future, which is ready
 * at once when there is no web client.
 */
#include "app/ui/coupons/CouponService.h"

#include <memory>

#include "app/network/NodeServer.h"
#include "app/ui/coupons/CouponReply.h"
#include "platform/http/FormEncoding.h"
#include "platform/http/HttpWorker.h"

namespace app {

// The id is written even when empty, unlike in couponUrl. A code "A&B" is sent as code=A%26B. The
// base is joined as it stands, and the path brings its own leading slash.
std::string CouponService::promoUrl(std::string_view base, std::string_view code,
                                    std::string_view userId) {
    return std::string(base) + std::string(kPromoPath) + "?code=" + platform::percentEncode(code) +
           "&id=" + platform::percentEncode(userId);
}

std::string CouponService::couponUrl(std::string_view base, std::string_view code,
                                     std::string_view userId) {
    std::string url =
        std::string(base) + std::string(kCouponPath) + "?code=" + platform::percentEncode(code);
    if (!userId.empty()) url += "&id=" + platform::percentEncode(userId);
    return url;
}

std::shared_future<platform::HttpResponse> CouponService::get(const std::string& url) {
    std::shared_ptr<platform::HttpClient> http = NodeServer::Http();
    if (!http) return platform::answered(platform::HttpResponse{false, 0, {}, "offline"});
    // The task holds its own copy of the address, as it may still run after the caller's string is
    // gone.
    return platform::runDetached(http,
                                 [url](platform::HttpClient& client) {
                                     return client.get(url, kMaxCouponReplyBytes + 1, kTimeout);
                                 })
        .share();
}

}  // namespace app

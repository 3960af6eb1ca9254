// The coupon and promo service's replies: the first byte picks the HTTP
// status class, the rest is the body.
#include "app/ui/coupons/CouponReply.h"
#include "fuzz_input.h"
#include "platform/http/HttpClient.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    platform::HttpResponse response;
    response.received = data[0] != 0;
    response.status = data[0] % 3 == 0 ? 200 : data[0] % 3 == 1 ? 404 : 500;
    response.body = std::string(fuzz::Text(data + 1, size - 1));
    (void)app::readCouponReply(response);
    return 0;
}

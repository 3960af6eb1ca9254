// The web port's requests: the vote file, its score posts, error reports,
// coupon and promo claims.
#include "fuzz_input.h"
#include "fuzz_server.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ServerParts& parts = fuzz::ServerParts::Shared();
    auto req =
        fuzz::ReadRequest(fuzz::Substituted(fuzz::Text(data, size), parts), parts.settings.limits);
    if (!req) return 0;
    (void)parts.web.Handle(*req);
    return 0;
}

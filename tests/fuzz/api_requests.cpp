// The client API's requests as bytes off the socket: the HTTP request, its
// query and its JSON body, through every /v2 route.
#include "fuzz_input.h"
#include "fuzz_server.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ServerParts& parts = fuzz::ServerParts::Shared();
    auto req =
        fuzz::ReadRequest(fuzz::Substituted(fuzz::Text(data, size), parts), parts.settings.limits);
    if (!req) return 0;
    (void)parts.api.Handle(*req);
    return 0;
}

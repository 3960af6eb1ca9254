// The vote event's team scores as the web service answers them ("12;7").
#include "app/network/NodeServer.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)app::NodeServer::parseScores(fuzz::Text(data, size));
    return 0;
}

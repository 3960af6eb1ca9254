// The realtime socket's text frames: each input line is one frame, sent by
// the first of two signed-in sockets when it starts with 'a', else by the
// second, so that the fuzzer can make tickets, join matches and relay data
// between them as well as send nonsense.
#include <memory>
#include <string_view>

#include <boost/asio/io_context.hpp>
#include <boost/beast/core/tcp_stream.hpp>

#include "fuzz_input.h"
#include "server/realtime/RealtimeHub.h"
#include "server/realtime/Session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    boost::asio::io_context io;
    qgs::RealtimeSettings settings;
    settings.log = [](qgs::RealtimeLogLevel, std::string_view) {};
    auto hub = std::make_shared<qgs::RealtimeHub>(io, settings);
    auto first = std::make_shared<qgs::Session>(hub, boost::beast::tcp_stream(io),
                                                qgs::Presence{"user-a", "session-a", "a"});
    auto second = std::make_shared<qgs::Session>(hub, boost::beast::tcp_stream(io),
                                                 qgs::Presence{"user-b", "session-b", "b"});
    std::string_view rest = fuzz::Text(data, size);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (line.empty()) continue;
        qgs::Session& from = line.front() == 'a' ? *first : *second;
        hub->Received(from, line.substr(1));
    }
    hub->Shutdown();
    io.poll();
    return 0;
}

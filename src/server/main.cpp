// quilogrubble-server: the game's own server on loopback. See kServerUsage
// (--help) for the options; SIGINT or SIGTERM shut it down cleanly.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>

#include "server/Logger.h"
#include "server/Server.h"
#include "server/ServerConfig.h"

int main(int argc, char** argv) {
    qgs::Logger log;
    qgs::ServerSettings settings;
    qgs::ServerContent content = qgs::DefaultContent();
    int exitCode = 0;
    std::string out;
    // A false result means the program ends here: with exit code 0 the text is regular output,
    // otherwise it goes to stderr.
    if (!qgs::ParseCommandLine(argc, argv, settings, content, log, exitCode, out)) {
        std::fputs(out.c_str(), exitCode == 0 ? stdout : stderr);
        return exitCode;
    }
    // A key from the settings wins over the environment, and an empty variable counts as unset.
    if (settings.serverKey.empty())
        if (const char* key = std::getenv("QG_SERVER_KEY"); key && *key) settings.serverKey = key;
    log.SetLevel(settings.logLevel);
    // The hint of 1 fits the single io.run() call below: handlers run on this thread.
    boost::asio::io_context io(1);
    qgs::Server server(io, settings, std::move(content), log);
    try {
        server.Start();
    } catch (const std::exception& e) {
        log.Error(std::string("cannot start: ") + e.what());
        return 1;
    }
    boost::asio::signal_set signals(io, SIGINT, SIGTERM);
    // The wait also completes with an error when it is cancelled, which must not count as a
    // signal. It fires once.
    signals.async_wait([&](const boost::system::error_code& ec, int) {
        if (!ec) server.Stop();
    });
    try {
        io.run();
    } catch (const std::exception& e) {
        log.Error(std::string("stopped on an error: ") + e.what());
        return 1;
    }
    return 0;
}

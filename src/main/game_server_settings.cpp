/*
 * Picks the network game server's host, port and key, or none for the in-process one. Each value
 * starts from the preferences and gives way to its environment variable.
 */
#include "main/game_server_settings.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include "engine/log.h"
#include "engine/prefs.h"

namespace qg {

namespace {

// A variable that is set but empty counts as unset, so the fallback stands.
std::string fromEnvironment(const char* name, std::string fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

}  // namespace

std::optional<platform::GameServerOptions> gameServerSettings(const eng::RunOptions& options,
                                                              const eng::Preferences& prefs) {
    if (options.headless && !std::getenv("QG_SERVER_HOST")) return std::nullopt;
    platform::GameServerOptions server;
    server.host =
        fromEnvironment("QG_SERVER_HOST", prefs.getString("gameServer.host", server.host));
    if (server.host == "none") return std::nullopt;
    const std::string port = fromEnvironment(
        "QG_SERVER_PORT", std::to_string(prefs.getInt("gameServer.port", server.port)));
    // The port passes as text so that one check covers both sources. "7350x", "0" and "70000" all
    // fail it, and server.port then keeps its built-in value, not the preference.
    int parsed = 0;
    auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), parsed);
    if (ec != std::errc() || end != port.data() + port.size() || parsed <= 0 || parsed > 65535)
        eng::Log::error("Game server port \"" + port + "\" is not a port; using " +
                        std::to_string(server.port));
    else
        server.port = parsed;
    server.serverKey = fromEnvironment("QG_SERVER_KEY", prefs.getString("gameServer.key"));
    return server;
}

}  // namespace qg

/*
 * Works out the web service's base address: an address given outright comes first, else one is
 * built from the game server's host and a web port. No result means the run is offline for this
 * service.
 */
#include "main/web_service_settings.h"

#include <charconv>
#include <cstdlib>

#include "engine/log.h"
#include "engine/prefs.h"

namespace qg {

namespace {

constexpr int kDefaultWebPort = 7351;

// Checks the scheme only, in lower case; host and port are not looked at.
bool isWebAddress(const std::string& address) {
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

}  // namespace

std::optional<std::string> webServiceAddress(
    const std::optional<platform::GameServerOptions>& server, const eng::Preferences& prefs) {
    std::string address = prefs.getString("webService.address");
    if (const char* env = std::getenv("QG_WEB_ADDRESS"); env && *env) address = env;
    if (!address.empty()) {
        // A malformed address ends here and does not fall back to the game server's host.
        if (isWebAddress(address)) return address;
        eng::Log::error("Web service address \"" + address +
                        "\" is not an http(s) address; offline");
        return std::nullopt;
    }
    if (!server) return std::nullopt;
    std::string port = std::to_string(prefs.getInt("gameServer.webPort", kDefaultWebPort));
    if (const char* env = std::getenv("QG_WEB_PORT"); env && *env) port = env;
    int parsed = 0;
    auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), parsed);
    // The whole text must be a number from 1 to 65535. With QG_WEB_PORT at "80a" the result uses
    // 7351, even if the preference holds another port.
    if (ec != std::errc() || end != port.data() + port.size() || parsed <= 0 || parsed > 65535) {
        eng::Log::error("Web service port \"" + port + "\" is not a port; using " +
                        std::to_string(kDefaultWebPort));
        parsed = kDefaultWebPort;
    }
    return "http://" + server->host + ":" + std::to_string(parsed);
}

}  // namespace qg

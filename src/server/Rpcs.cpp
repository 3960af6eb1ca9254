#include "server/Rpcs.h"

#include <filesystem>

namespace qgs {

std::optional<std::string> Rpcs::Call(const std::string& id, const std::string&,
                                      const std::string&) const {
    if (id == "ping_server") {
        std::error_code ec;
        const bool dead = !pingAlive_ || (!pingDeadWhileFile_.empty() &&
                                          std::filesystem::exists(pingDeadWhileFile_, ec));
        return std::string(dead ? R"({"alive":false})" : R"({"alive":true})");
    }
    // Every player gets the same inbox; what the payload asks for is ignored.
    if (id == "fetch_messages") return content_.messages.dump();
    return std::nullopt;
}

}  // namespace qgs

#include "server/Rpcs.h"

namespace qgs {

std::optional<std::string> Rpcs::Call(const std::string& id, const std::string&, const std::string&) const {
    if (id == "ping_server") return std::string(pingAlive_ ? R"({"alive":true})" : R"({"alive":false})");
    // Every player gets the same inbox; what the payload asks for is ignored.
    if (id == "fetch_messages") return content_.messages.dump();
    return std::nullopt;
}

}  // namespace qgs

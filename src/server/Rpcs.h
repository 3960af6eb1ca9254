// Remote procedures by id: "ping_server" answers {"alive":true} and
// "fetch_messages" the configured inbox as a JSON array of objects with the
// text members "id", "type", "text" and "timestamp".
#pragma once

#include <optional>
#include <string>

#include "server/ServerConfig.h"

namespace qgs {

class Rpcs {
public:
    explicit Rpcs(const ServerContent& content, bool pingAlive = true)
        : content_(content), pingAlive_(pingAlive) {}

    // The reply payload, or nothing when no procedure has that id.
    std::optional<std::string> Call(const std::string& id, const std::string& userId, const std::string& payload) const;

private:
    const ServerContent& content_;
    bool pingAlive_;  // a test switch: false answers every ping alive:false
};

}  // namespace qgs

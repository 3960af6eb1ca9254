// Remote procedures by id: "ping_server" answers {"alive":true} and
// "fetch_messages" the configured inbox as a JSON array of objects with the
// text members "id", "type", "text" and "timestamp".
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "server/ServerConfig.h"

namespace qgs {

class Rpcs {
public:
    explicit Rpcs(const ServerContent& content, bool pingAlive = true,
                  std::string pingDeadWhileFile = {})
        : content_(content),
          pingAlive_(pingAlive),
          pingDeadWhileFile_(std::move(pingDeadWhileFile)) {}

    // The reply payload, or nothing when no procedure has that id.
    std::optional<std::string> Call(const std::string& id, const std::string& userId,
                                    const std::string& payload) const;

private:
    const ServerContent& content_;
    // Test switches: every ping answered alive:false, or while the file exists.
    bool pingAlive_;
    std::string pingDeadWhileFile_;
};

}  // namespace qgs

// Storage objects per user: collection, key and a JSON object value, with
// the permission numbers clients know (read 0 none, 1 owner, 2 public; write
// 0 none, 1 owner; both default to owner). A batch is written or deleted
// whole or not at all; reads return only what the caller may see.
#pragma once

#include <functional>
#include <string>

#include "server/Database.h"
#include "server/Json.h"
#include "server/ServerConfig.h"

namespace qgs {

class StorageObjects {
public:
    using Clock = std::function<std::int64_t()>;
    StorageObjects(Database& db, const ServerLimits& limits, Clock clock);

    Json Write(const std::string& userId, const Json& request);  // {"objects":[…]} → {"acks":[…]}
    Json Read(const std::string& userId,
              const Json& request);  // {"object_ids":[…]} → {"objects":[…]}
    void Delete(const std::string& userId, const Json& request);  // {"object_ids":[…]}
    Json List(const std::string& callerId, const std::string& collection,
              const std::string& ownerId, int limit, const std::string& cursor);

private:
    Database& db_;
    const ServerLimits& limits_;
    Clock clock_;
};

}  // namespace qgs

// The game server's per-user object storage: JSON values by collection and
// key, owned by the signed-in user. Every call returns at once and answers
// once, later, on the main thread (never inside the call), with the outcome;
// a failure (no session, no connection, a refusal) carries a message.
//
// Writes go to the session user's objects; reads and deletes name the owner
// in each id. No versions and no permissions: the last write wins.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct StorageObjectId {
    std::string collection;
    std::string key;
    std::string userId;
};

struct StorageWrite {
    std::string collection;
    std::string key;
    std::string value;  // JSON text
};

struct StorageObject {
    std::string collection;
    std::string key;
    std::string userId;
    std::string value;  // JSON text
};

struct StorageStatus {
    bool ok = true;
    std::string error;  // set when !ok
};

struct StorageReadResult {
    StorageStatus status;
    // Found objects only, in the order asked; an id without an object is skipped.
    std::vector<StorageObject> objects;
};

class GameStorage {
public:
    using ReadDone = std::function<void(StorageReadResult)>;
    using Done = std::function<void(StorageStatus)>;

    virtual ~GameStorage() = default;

    virtual void read(std::vector<StorageObjectId> ids, ReadDone done) = 0;
    virtual void write(std::vector<StorageWrite> objects, Done done) = 0;
    // Missing objects are no error.
    virtual void remove(std::vector<StorageObjectId> ids, Done done) = 0;
};

}  // namespace platform

// The game server's object storage over the network, for the signed-in
// session: writes go to the session user's objects (readable and writable
// by that user only); reads name each object's owner; deletes act on the
// session user's own objects. Without a session every call fails with "no
// session". Answers come as the client's do (through its post).
#pragma once

#include <mutex>
#include <optional>

#include "platform/gameserver/NakamaClient.h"
#include "platform/storage/GameStorage.h"

namespace platform {

class NakamaStorage : public GameStorage {
public:
    explicit NakamaStorage(NakamaClient& client) : client_(client) {}

    // The session the calls run under (the latest log-in's).
    void signIn(const GameSession& session);

    void read(std::vector<StorageObjectId> ids, ReadDone done) override;
    void write(std::vector<StorageWrite> objects, Done done) override;
    void remove(std::vector<StorageObjectId> ids, Done done) override;

private:
    std::optional<GameSession> session() const;

    NakamaClient& client_;
    mutable std::mutex mutex_;
    std::optional<GameSession> session_;
};

}  // namespace platform

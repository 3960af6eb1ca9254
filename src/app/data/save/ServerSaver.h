// The save records on the game server: collection "saves", one object per
// record key, owned by the signed-in user. Answers arrive on the main thread
// in a later frame.
//
// A failed read answers nothing (nullopt) after starting the game server's
// network-error handling: the caller must not mistake it for "no server
// copies". A failed write is logged ("SAVE ERROR: " and the message) and
// not retried; a failed delete is logged and answered false, so the caller
// can keep the delete pending.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/GameStorage.h"

namespace app {

class ServerSaver {
public:
    using Objects = std::vector<platform::StorageObject>;

    ServerSaver(platform::GameStorage& storage, std::function<void()> onNetworkError)
        : storage_(storage), onNetworkError_(std::move(onNetworkError)) {}

    // Without `handleNetworkError` a failure is only logged (a check before a
    // write, where losing the connection is the write's business).
    void Load(std::vector<platform::StorageObjectId> ids,
              std::function<void(std::optional<Objects>)> done, bool handleNetworkError = true);
    // done(true) when written.
    void Save(std::vector<platform::StorageWrite> objects, std::function<void(bool)> done);
    // done(true) when the server confirmed.
    void Delete(std::vector<platform::StorageObjectId> ids, std::function<void(bool)> done);

private:
    platform::GameStorage& storage_;
    std::function<void()> onNetworkError_;
};

}  // namespace app

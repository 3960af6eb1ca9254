/*
 * Sends reads, writes and deletes to the game storage and turns each outcome into one callback. A
 * failure that the storage reports and one that it throws take the same path, so the caller
 * handles both alike.
 */
#include "app/data/save/ServerSaver.h"

#include <exception>

#include "engine/log.h"

namespace app {

void ServerSaver::Load(std::vector<platform::StorageObjectId> ids,
                       std::function<void(std::optional<Objects>)> done, bool handleNetworkError) {
    // Answers may outlive this saver: capture what they need by value.
    auto onError = handleNetworkError ? onNetworkError_ : std::function<void()>();
    // The network-error handler runs before done, so that handling has begun when the caller sees
    // nullopt. The handler is empty when the caller declined it or none was given, and is then
    // skipped.
    auto fail = [onError, done](const std::string& message) {
        eng::Log::warning("Could not load from the game-server database: " + message);
        if (onError) onError();
        done(std::nullopt);
    };
    try {
        storage_.read(std::move(ids), [fail, done](platform::StorageReadResult result) {
            if (!result.status.ok)
                fail(result.status.error);
            else
                done(std::move(result.objects));
        });
    } catch (const std::exception& e) {
        // A throwing request is answered here, before Load returns, so done must be able to run
        // inside the call.
        fail(e.what());
    }
}

void ServerSaver::Save(std::vector<platform::StorageWrite> objects,
                       std::function<void(bool)> done) {
    // Holds only done, by value, and not this saver, so a late answer still works after the saver
    // is gone.
    auto finish = [done](const platform::StorageStatus& status) {
        if (!status.ok) eng::Log::warning("SAVE ERROR: " + status.error);
        done(status.ok);
    };
    try {
        storage_.write(std::move(objects), finish);
    } catch (const std::exception& e) {
        // Builds a failed status from the exception, so that it is logged and answered like a
        // refused write.
        finish({false, e.what()});
    }
}

void ServerSaver::Delete(std::vector<platform::StorageObjectId> ids,
                         std::function<void(bool)> done) {
    auto finish = [done](const platform::StorageStatus& status) {
        if (!status.ok)
            eng::Log::warning("Could not delete from the game-server database: " + status.error);
        done(status.ok);
    };
    try {
        storage_.remove(std::move(ids), finish);
    } catch (const std::exception& e) {
        // The exception becomes a failed status, so the caller gets false and still knows the
        // delete is outstanding.
        finish({false, e.what()});
    }
}

}  // namespace app

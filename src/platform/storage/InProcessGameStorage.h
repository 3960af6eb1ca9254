// Game-server storage held in memory, answering through the world's frame
// loop like the real one answers through the network: each call is answered
// in the async step of a later frame (the next one, plus `latencyFrames`),
// and writes and deletes take effect when answered.
//
// Tests make it fail per operation with CallRecorder::failCalls("read" |
// "write" | "delete", message): the call is recorded, changes nothing, and
// answers with that message. Without a signed-in user every call fails with
// "no session". Calls are recorded with their keys.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "platform/CallRecorder.h"
#include "platform/storage/GameStorage.h"

namespace eng {
class World;
}

namespace platform {

class InProcessGameStorage : public GameStorage, public CallRecorder {
public:
    // The world must outlive the storage's pending answers (a destroyed world
    // simply never answers them).
    explicit InProcessGameStorage(eng::World& world);

    // The session's user; "" signs out.
    void signIn(std::string userId);
    const std::string& userId() const;
    void setLatencyFrames(int frames);

    // Direct access to the stored objects, at once (tests and tools).
    void put(const std::string& userId, const std::string& collection, const std::string& key,
             std::string value);
    std::optional<std::string> get(const std::string& userId, const std::string& collection,
                                   const std::string& key) const;
    std::size_t objectCount() const;
    // Calls made and not answered yet.
    int pending() const;

    void read(std::vector<StorageObjectId> ids, ReadDone done) override;
    void write(std::vector<StorageWrite> objects, Done done) override;
    void remove(std::vector<StorageObjectId> ids, Done done) override;

private:
    using ObjectKey = std::tuple<std::string, std::string, std::string>;  // user, collection, key
    struct State {
        std::map<ObjectKey, std::string> objects;
        std::string userId;
        int latencyFrames = 0;
        int pending = 0;
    };

    // Records the call; the failure to answer with, if any.
    std::optional<std::string> admit(const std::string& name, const Params& params);
    void answerLater(std::function<void()> answer);

    eng::World& world_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace platform

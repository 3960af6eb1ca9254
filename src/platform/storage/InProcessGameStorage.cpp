/*
 * Each operation runs in two halves. At the call, admit() records it and decides whether it will
 * fail; then answerLater() queues a closure that touches the stored objects and calls `done` in a
 * later frame. The closures capture the shared State rather than the storage object, so they stay
 * valid if the storage is destroyed first.
 */
#include "platform/storage/InProcessGameStorage.h"

#include "platform/LaterAnswer.h"

#include <utility>

#include "engine/world.h"

namespace platform {

namespace {

std::string keysOf(const std::vector<StorageObjectId>& ids) {
    std::string keys;
    for (const auto& id : ids)
        keys += (keys.empty() ? "" : ",") + id.key;
    return keys;
}

}  // namespace

InProcessGameStorage::InProcessGameStorage(eng::World& world)
    : CallRecorder("storage"), world_(world) {}

void InProcessGameStorage::signIn(std::string userId) {
    state_->userId = std::move(userId);
}

const std::string& InProcessGameStorage::userId() const {
    return state_->userId;
}

void InProcessGameStorage::setLatencyFrames(int frames) {
    state_->latencyFrames = frames < 0 ? 0 : frames;
}

void InProcessGameStorage::put(const std::string& userId, const std::string& collection,
                               const std::string& key, std::string value) {
    state_->objects[{userId, collection, key}] = std::move(value);
}

std::optional<std::string> InProcessGameStorage::get(const std::string& userId,
                                                     const std::string& collection,
                                                     const std::string& key) const {
    auto it = state_->objects.find({userId, collection, key});
    if (it == state_->objects.end()) return std::nullopt;
    return it->second;
}

std::size_t InProcessGameStorage::objectCount() const {
    return state_->objects.size();
}

int InProcessGameStorage::pending() const {
    return state_->pending;
}

// Turns the exception that record() throws for an operation told to fail into a message to answer
// with. Recording comes first, so a call without a session is still recorded, and an injected
// failure takes precedence over "no session".
std::optional<std::string> InProcessGameStorage::admit(const std::string& name,
                                                       const Params& params) {
    try {
        record(name, params);
    } catch (const ServiceError& e) {
        return std::string(e.what());
    }
    if (state_->userId.empty()) return std::string("no session");
    return std::nullopt;
}

void InProcessGameStorage::answerLater(std::function<void()> answer) {
    auto state = state_;
    ++state->pending;
    // Qualified because the member of the same name hides the free function.
    platform::answerLater(&world_, state->latencyFrames, [state, answer = std::move(answer)] {
        // Lowered before the answer runs, so a callback that reads pending() no longer counts its
        // own call.
        --state->pending;
        answer();
    });
}

void InProcessGameStorage::read(std::vector<StorageObjectId> ids, ReadDone done) {
    // The keys are joined here, before `ids` is moved into the closure.
    std::optional<std::string> failure = admit("read", {{"keys", keysOf(ids)}});
    auto state = state_;
    answerLater([state, failure, ids = std::move(ids), done = std::move(done)] {
        StorageReadResult result;
        if (failure) {
            result.status = {false, *failure};
        } else {
            // Looked up when answered, so a put() made after the call but before the answer is
            // seen. Map keys start with the user, unlike the id structs, which end with it.
            for (const auto& id : ids) {
                auto it = state->objects.find({id.userId, id.collection, id.key});
                if (it != state->objects.end())
                    result.objects.push_back({id.collection, id.key, id.userId, it->second});
            }
        }
        if (done) done(std::move(result));
    });
}

void InProcessGameStorage::write(std::vector<StorageWrite> objects, Done done) {
    std::string keys;
    for (const auto& o : objects)
        keys += (keys.empty() ? "" : ",") + o.key;
    std::optional<std::string> failure = admit("write", {{"keys", keys}});
    auto state = state_;
    // Copied now: a signIn() before the answer must not redirect the write to another user.
    const std::string user = state->userId;
    answerLater([state, failure, user, objects = std::move(objects), done = std::move(done)] {
        // Entries apply in order, so if a key appears twice in a collection the later value stays.
        if (!failure)
            for (const auto& o : objects)
                state->objects[{user, o.collection, o.key}] = o.value;
        if (done) done(failure ? StorageStatus{false, *failure} : StorageStatus{});
    });
}

void InProcessGameStorage::remove(std::vector<StorageObjectId> ids, Done done) {
    std::optional<std::string> failure = admit("delete", {{"keys", keysOf(ids)}});
    auto state = state_;
    answerLater([state, failure, ids = std::move(ids), done = std::move(done)] {
        if (!failure)
            for (const auto& id : ids)
                state->objects.erase({id.userId, id.collection, id.key});
        if (done) done(failure ? StorageStatus{false, *failure} : StorageStatus{});
    });
}

}  // namespace platform

// Bookkeeping shared by the in-process service implementations: every call
// they receive is kept with its name and parameters (as text), in order, so
// tests can read back what the game asked of a service. A shared journal
// additionally keeps the order across services. Any call can be told to fail;
// it is still recorded, then throws ServiceError.
//
// Calls may arrive from worker threads (task continuations), so everything
// here is guarded by a mutex.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

using Params = std::vector<std::pair<std::string, std::string>>;

// The value of the first pair with this key, or "" when absent.
std::string firstValue(const Params& pairs, std::string_view key);

// The entries (calls, events) of that name, in order.
template <class Entry>
std::vector<Entry> entriesNamed(const std::vector<Entry>& entries, std::string_view name) {
    std::vector<Entry> out;
    for (const Entry& e : entries)
        if (e.name == name) out.push_back(e);
    return out;
}

struct RecordedCall {
    std::string service;  // "attribution", "advertising", ...
    std::string name;     // the method, e.g. "sendEvent"
    Params params;

    // The value of the first parameter with this key, or "" when absent.
    std::string param(std::string_view key) const { return firstValue(params, key); }
    // "service.name"
    std::string qualifiedName() const { return service + "." + name; }
};

struct ServiceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One ordered list of calls across several services.
class CallJournal {
public:
    void add(const RecordedCall& call);
    std::vector<RecordedCall> calls() const;
    std::vector<std::string> names() const;  // qualified names in call order
    void clear();
    // Runs after each call is added (on the caller's thread); lets a test look
    // at the rest of the game at the moment a call was made.
    void setObserver(std::function<void(const RecordedCall&)> observer);

private:
    mutable std::mutex mutex_;
    std::vector<RecordedCall> calls_;
    std::function<void(const RecordedCall&)> observer_;
};

class CallRecorder {
public:
    explicit CallRecorder(std::string service) : service_(std::move(service)) {}

    const std::string& serviceName() const { return service_; }
    std::vector<RecordedCall> calls() const;
    std::vector<RecordedCall> calls(std::string_view name) const;
    int count(std::string_view name) const;
    bool called(std::string_view name) const { return count(name) > 0; }
    std::optional<RecordedCall> last(std::string_view name) const;
    void clearCalls();

    void setJournal(CallJournal* journal);
    // Every later call of `name` is recorded and then throws ServiceError(message).
    void failCalls(const std::string& name, std::string message = "service failure");
    void clearFailures();

protected:
    void record(std::string name, Params params = {});

private:
    std::string service_;
    mutable std::mutex mutex_;
    std::vector<RecordedCall> calls_;
    std::map<std::string, std::string, std::less<>> failures_;
    CallJournal* journal_ = nullptr;
};

}  // namespace platform

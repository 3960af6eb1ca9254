/*
 * Keeps the calls made to a service and can make chosen ones fail. A call goes through record into
 * the recorder's own list, then into the journal if one is set, and last may throw. Recorder and
 * journal each have their own mutex, and neither holds it while calling out.
 */
#include "platform/CallRecorder.h"

namespace platform {

std::string firstValue(const Params& pairs, std::string_view key) {
    for (const auto& [k, v] : pairs)
        if (k == key) return v;
    return {};
}

void CallJournal::add(const RecordedCall& call) {
    // Copied under the lock and run after it is released, so an observer may read or clear the
    // journal without deadlock.
    std::function<void(const RecordedCall&)> observer;
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(call);
        observer = observer_;
    }
    if (observer) observer(call);
}

// Returns a copy, so the caller can walk it while other threads add calls.
std::vector<RecordedCall> CallJournal::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> CallJournal::names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const auto& c : calls_)
        out.push_back(c.qualifiedName());
    return out;
}

void CallJournal::clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

void CallJournal::setObserver(std::function<void(const RecordedCall&)> observer) {
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

std::vector<RecordedCall> CallRecorder::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<RecordedCall> CallRecorder::calls(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return entriesNamed(calls_, name);
}

int CallRecorder::count(std::string_view name) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& c : calls_)
        if (c.name == name) ++n;
    return n;
}

// Searches from the back, so the newest call of that name is found first.
std::optional<RecordedCall> CallRecorder::last(std::string_view name) const {
    std::lock_guard lock(mutex_);
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->name == name) return *it;
    return std::nullopt;
}

// Forgets the calls only; the journal and the failures set up stay.
void CallRecorder::clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

// The journal is not owned: it must outlive its use here, and null detaches it.
void CallRecorder::setJournal(CallJournal* journal) {
    std::lock_guard lock(mutex_);
    journal_ = journal;
}

// Setting the same name again replaces the message.
void CallRecorder::failCalls(const std::string& name, std::string message) {
    std::lock_guard lock(mutex_);
    failures_[name] = std::move(message);
}

void CallRecorder::clearFailures() {
    std::lock_guard lock(mutex_);
    failures_.clear();
}

void CallRecorder::record(std::string name, Params params) {
    RecordedCall call{service_, std::move(name), std::move(params)};
    CallJournal* journal = nullptr;
    std::optional<std::string> failure;
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(call);
        journal = journal_;
        if (auto it = failures_.find(call.name); it != failures_.end()) failure = it->second;
    }
    // Runs before the throw, so a failing call is in both lists by the time the caller catches the
    // error.
    if (journal) journal->add(call);
    if (failure) throw ServiceError(service_ + "." + call.name + ": " + *failure);
}

}  // namespace platform

// Remote settings without a backend: tests and desktop runs fill the values
// directly (`set`), or publish a set on the pretend backend and let a fetch
// bring it in, at once, later (a delayed fetch completes when told) or not at
// all (a failing fetch keeps what is held and logs a warning).
//
// A read of a key held as another type gives the caller's default with a
// warning; the exception is a number read as the other kind of number: an
// int reads as a float, and a whole float within range reads as an int.
// Fetches and forced updates are recorded (CallRecorder) as "fetch" and
// "forceUpdate". Main thread only, like the game code it serves.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/CallRecorder.h"
#include "platform/remote_settings/RemoteSettings.h"

namespace platform {

class InProcessRemoteSettings : public RemoteSettings, public CallRecorder {
public:
    using Value = std::variant<std::string, std::int32_t, float, bool>;
    using Values = std::map<std::string, Value, std::less<>>;

    enum class FetchMode { Immediate, Delayed, Failing };

    InProcessRemoteSettings() : CallRecorder("remoteSettings") {}

    // --- held values: what reads answer; changing them raises nothing ---
    void set(const std::string& key, Value value) { held_[key] = std::move(value); }
    void erase(std::string_view key);
    void clear() { held_.clear(); }
    const Values& values() const { return held_; }

    // --- the pretend backend ---
    // What every later fetch brings in; an arrival replaces all held values.
    void publish(Values values) { published_ = std::move(values); }
    void setFetchMode(FetchMode mode, std::string failure = "no connection");
    // Immediate: the published values arrive now and `updated` is raised.
    // Delayed: they arrive at completeFetch (one fetch in flight at a time).
    // Failing: held values stay, a warning is logged, nothing is raised.
    void fetch();
    bool fetchPending() const { return pending_; }
    // Delivers the delayed fetch; false when none was in flight.
    bool completeFetch();

    // --- RemoteSettings ---
    std::string getString(std::string_view key, std::string_view defaultValue) const override;
    std::int32_t getInt(std::string_view key, std::int32_t defaultValue) const override;
    float getFloat(std::string_view key, float defaultValue) const override;
    bool getBool(std::string_view key, bool defaultValue) const override;
    bool hasKey(std::string_view key) const override { return held_.contains(key); }
    void forceUpdate() override;

private:
    void arrive();
    const Value* find(std::string_view key) const;

    Values held_;
    Values published_;
    FetchMode mode_ = FetchMode::Immediate;
    std::string failure_;
    bool pending_ = false;
};

}  // namespace platform

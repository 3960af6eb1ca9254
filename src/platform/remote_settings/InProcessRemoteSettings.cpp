/*
 * Keeps two maps: published_, filled by publish(), and held_, which the reads consult. A fetch
 * that succeeds copies the first over the second through arrive() and then raises `updated`, at
 * once or when completeFetch() is called. The typed reads share find(); an absent key gives the
 * default silently, while a key of an unsuited type also logs a warning.
 */
#include "platform/remote_settings/InProcessRemoteSettings.h"

#include <cmath>
#include <utility>

#include "engine/log.h"

namespace platform {

namespace {

// The cases follow the order of the alternatives in Value, so reordering that variant means
// reordering these.
const char* typeName(const InProcessRemoteSettings::Value& v) {
    switch (v.index()) {
        case 0:
            return "a string";
        case 1:
            return "an int";
        case 2:
            return "a float";
        default:
            return "a bool";
    }
}

void warnMismatch(std::string_view key, const InProcessRemoteSettings::Value& held,
                  const char* wanted) {
    eng::Log::warning("Remote setting \"" + std::string(key) + "\" holds " + typeName(held) +
                      ", read as " + wanted + "; using the default");
}

}  // namespace

void InProcessRemoteSettings::erase(std::string_view key) {
    if (auto it = held_.find(key); it != held_.end()) held_.erase(it);
}

void InProcessRemoteSettings::setFetchMode(FetchMode mode, std::string failure) {
    mode_ = mode;
    failure_ = std::move(failure);
}

void InProcessRemoteSettings::fetch() {
    record("fetch");
    switch (mode_) {
        case FetchMode::Immediate:
            arrive();
            break;
        case FetchMode::Delayed:
            pending_ = true;
            break;
        case FetchMode::Failing:
            eng::Log::warning("Remote settings fetch failed: " + failure_);
            break;
    }
}

bool InProcessRemoteSettings::completeFetch() {
    if (!pending_) return false;
    // Cleared before the raise, so that a delayed fetch started by a handler of `updated` stays
    // pending instead of being wiped.
    pending_ = false;
    arrive();
    return true;
}

void InProcessRemoteSettings::forceUpdate() {
    record("forceUpdate");
    raiseUpdated();
}

void InProcessRemoteSettings::arrive() {
    // Copied when the fetch arrives, not when it is asked for, so a publish() made in between is
    // delivered. published_ stays for later fetches.
    held_ = published_;
    raiseUpdated();
}

const InProcessRemoteSettings::Value* InProcessRemoteSettings::find(std::string_view key) const {
    auto it = held_.find(key);
    return it == held_.end() ? nullptr : &it->second;
}

std::string InProcessRemoteSettings::getString(std::string_view key,
                                               std::string_view defaultValue) const {
    const Value* v = find(key);
    if (!v) return std::string(defaultValue);
    if (const auto* s = std::get_if<std::string>(v)) return *s;
    warnMismatch(key, *v, "a string");
    return std::string(defaultValue);
}

std::int32_t InProcessRemoteSettings::getInt(std::string_view key,
                                             std::int32_t defaultValue) const {
    const Value* v = find(key);
    if (!v) return defaultValue;
    if (const auto* i = std::get_if<std::int32_t>(v)) return *i;
    // 3.0 reads as 3, while 2.5 falls through to the warning. The upper bound is exclusive because
    // 2147483648 is one past the largest int, and the range must be checked before the cast, which
    // is undefined outside it.
    if (const auto* f = std::get_if<float>(v)) {
        // Only a whole float inside the int range reads as that int.
        if (std::isfinite(*f) && std::trunc(*f) == *f && *f >= -2147483648.0f && *f < 2147483648.0f)
            return static_cast<std::int32_t>(*f);
    }
    warnMismatch(key, *v, "an int");
    return defaultValue;
}

float InProcessRemoteSettings::getFloat(std::string_view key, float defaultValue) const {
    const Value* v = find(key);
    if (!v) return defaultValue;
    if (const auto* f = std::get_if<float>(v)) return *f;
    // Large ints may round: 16777217 reads as 16777216.
    if (const auto* i = std::get_if<std::int32_t>(v)) return static_cast<float>(*i);
    warnMismatch(key, *v, "a float");
    return defaultValue;
}

bool InProcessRemoteSettings::getBool(std::string_view key, bool defaultValue) const {
    const Value* v = find(key);
    if (!v) return defaultValue;
    if (const auto* b = std::get_if<bool>(v)) return *b;
    warnMismatch(key, *v, "a bool");
    return defaultValue;
}

}  // namespace platform

/*
 * Keeps the values in one process-wide state object, reached through cloudState(). All getters go
 * through read(), which never adds a key, and all setters through write(), which stores first and
 * announces second. modify() and toggle() are a read followed by a set, so they announce as well.
 * There is no locking.
 */
#include "pw/cloud/Cloud.h"

#include <map>
#include <utility>

namespace pw {
namespace {

// The transparent std::less<> lets find() take a string_view without building a std::string.
template <class V>
using Map = std::map<std::string, V, std::less<>>;

struct CloudState {
    Map<float> floats;
    Map<std::int32_t> ints;
    Map<bool> bools;
    Map<std::string> strings;
    Map<std::any> objects;
    Cloud::Announcer announcer;
};

// Built on first use, so static initialisers elsewhere can already call Cloud.
CloudState& cloudState() {
    static CloudState s;
    return s;
}

template <class V>
V read(const Map<V>& map, std::string_view key) {
    auto it = map.find(key);
    // V{} is the default for an absent key: 0, false, an empty text or an empty std::any.
    return it == map.end() ? V{} : it->second;
}

// Stores, then announces; the copy returned is taken before the announcer
// runs, since a listener may write the key again.
template <class V>
V write(Map<V>& map, std::string_view key, V value) {
    auto it = map.find(key);
    if (it == map.end())
        it = map.emplace(std::string(key), std::move(value)).first;
    else
        it->second = std::move(value);
    V stored = it->second;
    if (cloudState().announcer) {
        // Copied so a listener may replace the announcer while it runs.
        Cloud::Announcer announce = cloudState().announcer;
        // The listener runs inside the write: if it sets a key itself, that nested write is stored
        // and announced before this one returns. Inserting into a std::map leaves the iterator
        // valid.
        announce(it->first);
    }
    return stored;
}

}  // namespace

void Cloud::setAnnouncer(Announcer announcer) {
    cloudState().announcer = std::move(announcer);
}

float Cloud::getFloat(std::string_view key) {
    return read(cloudState().floats, key);
}
std::int32_t Cloud::getInt(std::string_view key) {
    return read(cloudState().ints, key);
}
bool Cloud::getBool(std::string_view key) {
    return read(cloudState().bools, key);
}
std::string Cloud::getString(std::string_view key) {
    return read(cloudState().strings, key);
}
std::any Cloud::getObject(std::string_view key) {
    return read(cloudState().objects, key);
}

float Cloud::set(std::string_view key, float value) {
    return write(cloudState().floats, key, value);
}
std::int32_t Cloud::set(std::string_view key, std::int32_t value) {
    return write(cloudState().ints, key, value);
}
bool Cloud::set(std::string_view key, bool value) {
    return write(cloudState().bools, key, value);
}
std::string Cloud::set(std::string_view key, std::string value) {
    return write(cloudState().strings, key, std::move(value));
}
std::any Cloud::set(std::string_view key, std::any value) {
    return write(cloudState().objects, key, std::move(value));
}

// An absent key counts as 0, so the first modify stores the delta itself.
float Cloud::modify(std::string_view key, float delta) {
    return set(key, getFloat(key) + delta);
}
// At the top of the range, 2147483647 + 1 gives -2147483648.
std::int32_t Cloud::modify(std::string_view key, std::int32_t delta) {
    // Wraps like the 32-bit int it is instead of overflowing.
    const auto sum = static_cast<std::uint32_t>(getInt(key)) + static_cast<std::uint32_t>(delta);
    return set(key, static_cast<std::int32_t>(sum));
}
// An absent key reads as false, so its first toggle stores true.
bool Cloud::toggle(std::string_view key) {
    return set(key, !getBool(key));
}

// Replacing the whole state clears the five maps and the announcer together.
void Cloud::resetForTests() {
    cloudState() = CloudState{};
}

}  // namespace pw

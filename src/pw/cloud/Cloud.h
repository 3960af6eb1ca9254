// In-memory blackboard of typed values under string keys, shared by the
// whole run and never saved. Screens hand parameters to the screen they open
// next through it (mainly the purchase prompts).
//
// Each type has its own map, so one key can hold a float, an int, a flag, a
// text and an object at once. Every write (also of an unchanged value)
// announces the key after storing it; the shell points the announcer at its
// display-update event. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pw {

class Cloud {
public:
    using Announcer = std::function<void(const std::string& key)>;
    static void setAnnouncer(Announcer announcer);

    // Absent keys read as 0, false, "" and an empty object.
    static float getFloat(std::string_view key);
    static std::int32_t getInt(std::string_view key);
    static bool getBool(std::string_view key);
    static std::string getString(std::string_view key);
    static std::any getObject(std::string_view key);
    // Empty when absent or empty; a stored object of another type throws
    // std::bad_any_cast, as a wrong cast would.
    template <class T>
    static std::optional<T> getObject(std::string_view key);

    // Store (add or replace), announce, return the stored value. Pass floats
    // as float: a double is deliberately ambiguous. A null text stores "".
    // Objects go in as std::any; a scoped enum converts to it by itself (a
    // plain enum would promote to the int map, so wrap it in std::any).
    static float set(std::string_view key, float value);
    static std::int32_t set(std::string_view key, std::int32_t value);
    static bool set(std::string_view key, bool value);
    static std::string set(std::string_view key, std::string value);
    static std::string set(std::string_view key, std::string_view value) {
        return set(key, std::string(value));
    }
    static std::string set(std::string_view key, const char* value) {
        return set(key, std::string(value ? value : ""));
    }
    static std::any set(std::string_view key, std::any value);

    static float modify(std::string_view key, float delta);
    static std::int32_t modify(std::string_view key, std::int32_t delta);
    static bool toggle(std::string_view key);

    // Empties every map and drops the announcer.
    static void resetForTests();
};

template <class T>
std::optional<T> Cloud::getObject(std::string_view key) {
    std::any value = getObject(key);
    if (!value.has_value()) return std::nullopt;
    return std::any_cast<T>(value);
}

}  // namespace pw

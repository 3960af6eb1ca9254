// Small conversions: tolerant XML parsing, culture-independent float text,
// time text, calendar-day tests and enumeration helpers.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "engine/log.h"

namespace pw {

// Enumerations opt in to the name helpers by specialising this:
//   template <> struct EnumNames<Fruit> {
//       static constexpr std::string_view typeName = "Fruit";
//       static constexpr std::array<std::pair<Fruit, std::string_view>, 2> members{
//           {{Fruit::Apple, "Apple"}, {Fruit::Pear, "Pear"}}};
//   };
template <class E>
struct EnumNames;

struct HelperFunctions {
    // Null for empty or malformed text; with log set, says why.
    static std::unique_ptr<pugi::xml_document> createXml(std::string_view text, bool log);

    // Decimal point, optional sign and exponent, surrounding white space;
    // independent of the device's locale. Anything else gives fallback.
    static float parseFloat(std::string_view text, float fallback);
    // Shortest text that reads back to the same float, with a decimal point.
    static std::string floatToString(float value);

    // "mm:ss.0t": whole minutes, whole seconds, then the tenths digit padded
    // to two places (65.3 gives "01:05.03").
    static std::string convertFloatToTimeString(float seconds);

    // Calendar fields as given, no time-zone conversion.
    using DateTime = std::chrono::local_seconds;
    static bool isSameDay(DateTime a, DateTime b);
    static DateTime localNow();
    static bool isToday(DateTime value, DateTime now = localNow());
    static bool isYesterday(DateTime value, DateTime now = localNow());

    static bool isIPad() { return false; }
    static bool isLowQualityDevice() { return true; }

    // The member with exactly that (case-sensitive) name; E{} for an empty or
    // unknown name, the latter logged when log is set.
    template <class E>
    static E stringToEnum(std::string_view text, bool log);
    // All members, ordered by value read as unsigned; names in the same order.
    template <class E>
    static std::vector<E> getEnumList();
    template <class E>
    static std::vector<std::string> getEnumNames();

private:
    template <class E>
    static auto sortedMembers();
};

template <class E>
E HelperFunctions::stringToEnum(std::string_view text, bool log) {
    if (text.empty()) return E{};
    for (const auto& [value, name] : EnumNames<E>::members)
        if (name == text) return value;
    if (log)
        eng::Log::warning("[PWUtils](stringToEnum) No enum of type " +
                          std::string(EnumNames<E>::typeName) + " named \"" + std::string(text) +
                          "\"");
    return E{};
}

template <class E>
auto HelperFunctions::sortedMembers() {
    auto members = EnumNames<E>::members;
    using U = std::make_unsigned_t<std::underlying_type_t<E>>;
    std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) {
        return static_cast<U>(a.first) < static_cast<U>(b.first);
    });
    return members;
}

template <class E>
std::vector<E> HelperFunctions::getEnumList() {
    std::vector<E> out;
    for (const auto& m : sortedMembers<E>())
        out.push_back(m.first);
    return out;
}

template <class E>
std::vector<std::string> HelperFunctions::getEnumNames() {
    std::vector<std::string> out;
    for (const auto& m : sortedMembers<E>())
        out.emplace_back(m.second);
    return out;
}

}  // namespace pw

// Lays JSON values over records and field values.
//
// A record keeps the fields whose keys are missing and ignores keys it does
// not know; a nested record is laid over the nested field in place. Array
// items and dictionary values start from a default-constructed item, and a
// dictionary is rebuilt only when "m_keys" and "m_values" pair up (otherwise
// it is kept, with a warning). Integers take whole floats (3.0) but not 3.5;
// enums take any integer, so declare them with an explicit underlying type.
// A value of the wrong type throws ReadError naming the field; the public
// calls in record.h turn that into a result.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/json/number.h"
#include "engine/json/walk.h"

namespace eng::json_detail {

class Reader {
public:
    template <class T>
    void read(const Json& json, T& out);

private:
    [[noreturn]] void fail(const std::string& problem) const;
    [[noreturn]] void mismatch(const char* expected, const Json& got) const;
    void warn(const std::string& problem) const;

    template <class T>
    void readInteger(const Json& json, T& out);
    template <class K, class V>
    void readMap(const Json& json, SerialMap<K, V>& out);

    FieldPath path_;
};

template <class T>
void Reader::read(const Json& json, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) mismatch("true or false", json);
        out = json.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        read(json, raw);
        out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        readInteger(json, out);
    } else if constexpr (std::is_same_v<T, float>) {
        if (!json.is_number()) mismatch("a number", json);
        std::optional<float> f = floatFromDouble(json.get<double>());
        if (!f) fail(describeValue(json) + " is out of range for a float");
        out = *f;
    } else if constexpr (std::is_same_v<T, double>) {
        if (!json.is_number()) mismatch("a number", json);
        out = json.get<double>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) mismatch("a string", json);
        out = json.get_ref<const std::string&>();
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            out.reset();
        } else {
            typename T::value_type item{};
            read(json, item);
            out = std::move(item);
        }
    } else if constexpr (IsSerialMap<T>::value) {
        readMap(json, out);
    } else if constexpr (IsSequence<T>::value) {
        if (!json.is_array()) mismatch("an array", json);
        T fresh;
        for (std::size_t i = 0; i < json.size(); ++i) {
            FieldPath::Scope at(path_, i);
            typename T::value_type item{};
            read(json[i], item);
            fresh.push_back(std::move(item));
        }
        out = std::move(fresh);
    } else if constexpr (IsStdArray<T>::value) {
        if (!json.is_array()) mismatch("an array", json);
        if (json.size() != out.size())
            fail("expected " + std::to_string(out.size()) + " items, got " +
                 std::to_string(json.size()));
        T fresh{};
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            FieldPath::Scope at(path_, i);
            read(json[i], fresh[i]);
        }
        out = std::move(fresh);
    } else if constexpr (JsonRecord<T>) {
        if (!json.is_object()) mismatch("an object", json);
        out.visitFields([&](std::string_view key, auto& field) {
            auto it = json.find(key);
            if (it == json.end()) return;
            FieldPath::Scope at(path_, key);
            read(*it, field);
        });
    } else {
        static_assert(kUnsupported<T>, "this field type has no JSON form");
    }
}

template <class T>
void Reader::readInteger(const Json& json, T& out) {
    using Limits = std::numeric_limits<T>;
    auto outOfRange = [&] {
        fail(describeValue(json) + " does not fit in [" + std::to_string(+Limits::min()) + ", " +
             std::to_string(+Limits::max()) + "]");
    };
    if (json.is_number_unsigned()) {
        auto v = json.get<std::uint64_t>();
        if (!std::in_range<T>(v)) outOfRange();
        out = static_cast<T>(v);
    } else if (json.is_number_integer()) {
        auto v = json.get<std::int64_t>();
        if (!std::in_range<T>(v)) outOfRange();
        out = static_cast<T>(v);
    } else if (json.is_number_float()) {
        // Other writers put whole numbers as 3.0; 3.5 is a mistake, not a 3.
        double v = json.get<double>();
        if (std::trunc(v) != v) mismatch("an integer", json);
        if (!wholeNumberFits(v, Limits::digits, Limits::is_signed)) outOfRange();
        out = static_cast<T>(v);
    } else {
        mismatch("an integer", json);
    }
}

template <class K, class V>
void Reader::readMap(const Json& json, SerialMap<K, V>& out) {
    if (!json.is_object()) mismatch("an object", json);
    auto keys = json.find("m_keys");
    auto values = json.find("m_values");
    for (auto it : {keys, values}) {
        if (it == json.end()) continue;
        FieldPath::Scope at(path_, it.key());
        if (!it->is_array()) mismatch("an array", *it);
    }
    if (keys == json.end() && values == json.end()) return;
    // The pairs only mean something together: keep the map as it was.
    const std::size_t keyCount = keys == json.end() ? 0 : keys->size();
    const std::size_t valueCount = values == json.end() ? 0 : values->size();
    if (keys == json.end() || values == json.end() || keyCount != valueCount) {
        warn(std::to_string(keyCount) + " keys and " + std::to_string(valueCount) +
             " values do not pair up; dictionary left unchanged");
        return;
    }
    SerialMap<K, V> fresh;
    for (std::size_t i = 0; i < keyCount; ++i) {
        K key{};
        V value{};
        {
            FieldPath::Scope field(path_, "m_keys");
            FieldPath::Scope at(path_, i);
            read((*keys)[i], key);
        }
        {
            FieldPath::Scope field(path_, "m_values");
            FieldPath::Scope at(path_, i);
            read((*values)[i], value);
        }
        if (!fresh.insert(key, std::move(value))) {
            FieldPath::Scope field(path_, "m_keys");
            FieldPath::Scope at(path_, i);
            fail("duplicate key " + describeValue((*keys)[i]));
        }
    }
    out = std::move(fresh);
}

}  // namespace eng::json_detail

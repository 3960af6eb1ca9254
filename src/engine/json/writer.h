// Turns records and field values into JSON values.
//
// bool, integers and enums (as their integer value), float (as its shortest
// text), double, std::string, std::optional (null when empty), std::vector /
// std::list / std::array (arrays), SerialMap (an object with "m_keys" and
// "m_values"), and records (objects, fields in declared order). NaN and the
// infinities have no JSON form: they are written as 0 with a warning.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/json/number.h"
#include "engine/json/walk.h"

namespace eng::json_detail {

class Writer {
public:
    template <class T>
    Json write(const T& value);

private:
    Json nonFinite();  // warns and writes 0

    FieldPath path_;
};

template <class T>
Json Writer::write(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return write(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>)
            return static_cast<std::int64_t>(value);
        else
            return static_cast<std::uint64_t>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return std::isfinite(value) ? Json(floatToShortestDouble(value)) : nonFinite();
    } else if constexpr (std::is_same_v<T, double>) {
        return std::isfinite(value) ? Json(value) : nonFinite();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (IsOptional<T>::value) {
        return value ? write(*value) : Json(nullptr);
    } else if constexpr (IsSerialMap<T>::value) {
        Json keys = Json::array(), values = Json::array();
        std::size_t i = 0;
        for (const auto& [k, v] : value) {
            FieldPath::Scope at(path_, i++);
            keys.push_back(write(k));
            values.push_back(write(v));
        }
        Json out = Json::object();
        out["m_keys"] = std::move(keys);
        out["m_values"] = std::move(values);
        return out;
    } else if constexpr (IsSequence<T>::value || IsStdArray<T>::value) {
        Json out = Json::array();
        std::size_t i = 0;
        for (const auto& item : value) {
            FieldPath::Scope at(path_, i++);
            out.push_back(write(item));
        }
        return out;
    } else if constexpr (JsonRecord<T>) {
        Json out = Json::object();
        // The visitor is declared once, non-const; writing only reads through it.
        const_cast<T&>(value).visitFields([&](std::string_view key, const auto& field) {
            FieldPath::Scope at(path_, key);
            out[std::string(key)] = write(field);
        });
        return out;
    } else {
        static_assert(kUnsupported<T>, "this field type has no JSON form");
    }
}

}  // namespace eng::json_detail

// What the JSON writer and reader share: the document type, the field types
// they know, and the path of the value being handled, for messages.
#pragma once

#include <array>
#include <cstddef>
#include <list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/fields.h"
#include "engine/json/serial_map.h"

namespace eng {

// Insertion-ordered, so objects keep the declared order of the fields.
using Json = nlohmann::ordered_json;

namespace json_detail {

template <class T>
struct IsSequence : std::false_type {};
template <class T, class A>
struct IsSequence<std::vector<T, A>> : std::true_type {};
template <class T, class A>
struct IsSequence<std::list<T, A>> : std::true_type {};

template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsSerialMap : std::false_type {};
template <class K, class V>
struct IsSerialMap<SerialMap<K, V>> : std::true_type {};

template <class T>
inline constexpr bool kUnsupported = false;

// Where a value sits, for messages: recipes.m_values[2].level
class FieldPath {
public:
    class Scope {
    public:
        Scope(FieldPath& path, std::string_view key);
        Scope(FieldPath& path, std::size_t index);
        ~Scope() { path_.text_.resize(size_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FieldPath& path_;
        std::size_t size_;
    };

    // "'a.b[2]'", or "the top level".
    std::string describe() const;

private:
    std::string text_;
};

struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "an object", "the string \"abc\"", "3.5", ...
std::string describeValue(const Json& value);

}  // namespace json_detail
}  // namespace eng

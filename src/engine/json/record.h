// JSON of plain records: save files, network messages and data tables.
//
//   struct Recipe { int id = 0; float speed = 1; ENG_FIELDS(id, speed) };
//   std::string text = eng::toJson(recipe);          // {"id":3,"speed":0.1}
//   eng::JsonStatus st = eng::fromJsonOverwrite(text, recipe);
//   eng::JsonResult<Recipe> r = eng::fromJson<Recipe>(text);
//
// Text is compact (no spaces), fields in declared order, numbers in their
// shortest exact form. Overlaying keeps fields whose keys are missing and
// ignores unknown keys (reader.h and writer.h give each type's rules). Malformed text
// or a value of the wrong type fails as a whole: the record is left exactly as
// it was and the result carries a message naming the field.
//
// Failures are returned, not logged: the caller knows which file or message
// it was and logs that. Two things are logged here as warnings because they
// do not fail: a NaN or infinity written (as 0), and a dictionary whose two
// arrays do not pair up (left unchanged).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/json/fields.h"
#include "engine/json/reader.h"
#include "engine/json/serial_map.h"
#include "engine/json/writer.h"

namespace eng {

struct JsonStatus {
    bool ok = true;
    std::string error;  // set when !ok
    explicit operator bool() const { return ok; }
};

template <class T>
struct JsonResult {
    std::optional<T> value;  // set on success
    std::string error;       // set on failure
    explicit operator bool() const { return value.has_value(); }
};

// Compact text with shortest round-trip numbers.
std::string dumpJson(const Json& value);

// The parser's message (with its position) when text is not JSON.
JsonResult<Json> parseJson(std::string_view text);

// For embedding in larger documents: any supported value, not only records.
template <class T>
Json toJsonValue(const T& value) {
    return json_detail::Writer{}.write(value);
}

template <class T>
JsonStatus fromJsonValueOverwrite(const Json& json, T& value) {
    T copy = value;
    try {
        json_detail::Reader{}.read(json, copy);
    } catch (const json_detail::ReadError& e) {
        return {false, e.what()};
    }
    value = std::move(copy);
    return {};
}

template <class T>
JsonResult<T> fromJsonValue(const Json& json) {
    JsonResult<T> result;
    result.value.emplace();
    JsonStatus status = fromJsonValueOverwrite(json, *result.value);
    if (!status) {
        result.value.reset();
        result.error = std::move(status.error);
    }
    return result;
}

template <JsonRecord T>
std::string toJson(const T& record) {
    return dumpJson(toJsonValue(record));
}

template <JsonRecord T>
JsonStatus fromJsonOverwrite(std::string_view text, T& record) {
    JsonResult<Json> parsed = parseJson(text);
    if (!parsed) return {false, std::move(parsed.error)};
    return fromJsonValueOverwrite(*parsed.value, record);
}

template <JsonRecord T>
JsonResult<T> fromJson(std::string_view text) {
    JsonResult<Json> parsed = parseJson(text);
    if (!parsed) return {std::nullopt, std::move(parsed.error)};
    return fromJsonValue<T>(*parsed.value);
}

}  // namespace eng

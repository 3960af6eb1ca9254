/*
 * Tracks the path of the value being handled and describes JSON values for messages. A Scope notes
 * the text's length, appends its segment and cuts back to that length when destroyed, so nested
 * scopes must end innermost first.
 */
#include "engine/json/walk.h"

namespace eng::json_detail {

FieldPath::Scope::Scope(FieldPath& path, std::string_view key)
    : path_(path), size_(path.text_.size()) {
    if (!path_.text_.empty()) path_.text_ += '.';
    path_.text_ += key;
}

FieldPath::Scope::Scope(FieldPath& path, std::size_t index)
    : path_(path), size_(path.text_.size()) {
    path_.text_ += '[';
    path_.text_ += std::to_string(index);
    path_.text_ += ']';
}

std::string FieldPath::describe() const {
    return text_.empty() ? "the top level" : "'" + text_ + "'";
}

std::string describeValue(const Json& value) {
    constexpr std::size_t kMaxShown = 40;
    switch (value.type()) {
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string: {
            std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
            // The cut drops the dump's closing quote, so one is added after the dots.
            if (text.size() > kMaxShown) text = text.substr(0, kMaxShown) + "...\"";
            return "the string " + text;
        }
        default:
            return value.dump();
    }
}

}  // namespace eng::json_detail

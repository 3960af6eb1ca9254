#include "engine/json/record.h"

#include <cmath>

namespace eng {

namespace {

void appendText(const Json& value, std::string& out) {
    // Invalid UTF-8 in a string field would make the document unreadable.
    out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void append(const Json& value, std::string& out) {
    switch (value.type()) {
        case Json::value_t::object: {
            out += '{';
            bool first = true;
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (!first) out += ',';
                first = false;
                appendText(Json(it.key()), out);
                out += ':';
                append(it.value(), out);
            }
            out += '}';
            break;
        }
        case Json::value_t::array: {
            out += '[';
            bool first = true;
            for (const Json& item : value) {
                if (!first) out += ',';
                first = false;
                append(item, out);
            }
            out += ']';
            break;
        }
        case Json::value_t::number_float: {
            const double v = value.get<double>();
            if (!std::isfinite(v))
                out += "null";
            else if (v == 0 && std::signbit(v))
                out += "-0.0";  // "-0" would read back as the integer 0
            else
                out += json_detail::shortestText(v);
            break;
        }
        default:
            appendText(value, out);
    }
}

}  // namespace

std::string dumpJson(const Json& value) {
    std::string out;
    append(value, out);
    return out;
}

JsonResult<Json> parseJson(std::string_view text) {
    try {
        return {Json::parse(text), {}};
    } catch (const Json::exception& e) {
        // Not only parse errors: a number past a double's range ("1e999")
        // is an out_of_range from the parser, and a file or a peer may hold one.
        return {std::nullopt, std::string("malformed JSON: ") + e.what()};
    }
}

}  // namespace eng

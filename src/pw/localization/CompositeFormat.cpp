/*
 * Copies the format text in one pass, replacing each item by its argument and giving up at the
 * first malformed part. Arguments are appended without being scanned, so braces inside them stay
 * as they are.
 */
#include "pw/localization/CompositeFormat.h"

namespace pw {

std::optional<std::string> compositeFormat(std::string_view format,
                                           const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            // A closing brace that ends no item must be doubled.
            if (i + 1 >= format.size() || format[i + 1] != '}') return std::nullopt;
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const size_t close = format.find('}', i);
        if (close == std::string_view::npos) return std::nullopt;
        std::string_view item = format.substr(i + 1, close - i - 1);
        // "{1,5}" leaves "1"; with no separator the whole item is kept.
        item = item.substr(0, item.find_first_of(",:"));
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        // Six digits at most keep the index at 999999 or below, so the sum below cannot overflow.
        if (item.empty() || item.size() > 6) return std::nullopt;
        size_t index = 0;
        for (char d : item) {
            if (d < '0' || d > '9') return std::nullopt;
            index = index * 10 + static_cast<size_t>(d - '0');
        }
        if (index >= args.size()) return std::nullopt;
        out += args[index];
        i = close;
    }
    return out;
}

}  // namespace pw

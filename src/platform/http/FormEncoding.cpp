/*
 * Builds form bodies byte by byte, so UTF-8 text is escaped one byte at a time.
 */
#include "platform/http/FormEncoding.h"

namespace platform {

std::string percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, because a negative char would index outside kHex. A space (0x20) gives digits 2
    // and 0, so "%20".
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string formBody(const FormFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Each pair adds at least "=", so even an empty first pair is followed by a separator.
        if (!out.empty()) out += '&';
        out += percentEncode(name) + '=' + percentEncode(value);
    }
    return out;
}

}  // namespace platform

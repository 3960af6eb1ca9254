/*
 * Builds and reads the pieces of the socket's JSON messages and makes random identifiers.
 * NestingWithin works on the raw text, so it belongs before parsing; Member then finds a field in
 * the parsed object, and ReadInt64 or Base64Decode converts what it holds. These readers answer
 * bad input with a null pointer or an empty optional. No state is shared between calls, and
 * libsodium supplies the base64 and the random bytes.
 */
#include "server/realtime/Wire.h"

#include <sodium.h>

#include <array>
#include <cstdio>

namespace qgs {

nlohmann::json PresenceJson(const Presence& p) {
    nlohmann::json j = nlohmann::json::object();
    j["user_id"] = p.userId;
    j["session_id"] = p.sessionId;
    if (!p.username.empty()) j["username"] = p.username;
    return j;
}

std::string ErrorEnvelope(std::string_view cid, WireError code, std::string_view message) {
    nlohmann::json error = nlohmann::json::object();
    // RuntimeException is 0, the proto3 default, so its code is left out and a reader takes the
    // missing field as 0.
    if (code != WireError::RuntimeException) error["code"] = static_cast<int>(code);
    error["message"] = std::string(message);
    nlohmann::json envelope = nlohmann::json::object();
    if (!cid.empty()) envelope["cid"] = std::string(cid);
    envelope["error"] = std::move(error);
    return envelope.dump();
}

// An underscore is dropped and raises the letter after it: `match_data_send` becomes
// `matchDataSend`. Characters outside a to z are copied unchanged.
static std::string LowerCamel(std::string_view snake) {
    std::string out;
    out.reserve(snake.size());
    bool upper = false;
    for (char c : snake) {
        if (c == '_') {
            upper = true;
            continue;
        }
        out.push_back(upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
        upper = false;
    }
    return out;
}

// A JSON null counts as absent, so a null under the snake name still lets the camel name be tried.
// The pointer leads into `object` and is good only while that lives unchanged.
const nlohmann::json* Member(const nlohmann::json& object, std::string_view snake) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(snake);
    if (it != object.end() && !it->is_null()) return &*it;
    if (snake.find('_') == std::string_view::npos) return nullptr;
    it = object.find(LowerCamel(snake));
    if (it != object.end() && !it->is_null()) return &*it;
    return nullptr;
}

std::optional<std::int64_t> ReadInt64(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        // The unsigned range reaches past int64; without this test a larger value would come out
        // negative.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX)
            return std::nullopt;
        return value.get<std::int64_t>();
    }
    if (!value.is_string()) return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    // The longest int64, -9223372036854775808, takes 20 characters. Twenty digits without a sign
    // also pass here, and stoll then throws out of range.
    if (text.empty() || text.size() > 20) return std::nullopt;
    std::size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    // stoll alone would skip leading spaces and read "12x" as 12, so each character is checked
    // first.
    for (std::size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    try {
        return std::stoll(text);
    } catch (...) {
        return std::nullopt;
    }
}

bool NestingWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        // Brackets inside a string are text and do not count. `escaped` skips the character after
        // a backslash, so \" does not end the string.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}')
            --depth;
    }
    return true;
}

std::string Base64Encode(std::string_view bytes) {
    if (bytes.empty()) return {};
    std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1);  // the terminating zero
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.empty()) return std::string();
    // Four characters hold three bytes, and the extra 3 covers a partial last group: 7 characters
    // give room for 6 bytes and need 5.
    std::string out(text.size() / 4 * 3 + 3, '\0');
    for (int variant : {sodium_base64_VARIANT_ORIGINAL, sodium_base64_VARIANT_ORIGINAL_NO_PADDING,
                        sodium_base64_VARIANT_URLSAFE, sodium_base64_VARIANT_URLSAFE_NO_PADDING}) {
        std::size_t length = 0;
        const char* end = nullptr;
        // Given an end pointer, sodium reports success even when it stops early, so the variant
        // fits only if `end` reached the end of the text.
        if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(),
                              text.size(), nullptr, &length, &end, variant) == 0 &&
            end == text.data() + text.size()) {
            out.resize(length);
            return out;
        }
    }
    return std::nullopt;
}

std::string NewUuid() {
    std::array<unsigned char, 16> b{};
    randombytes_buf(b.data(), b.size());
    // The top bits mark a version 4, random UUID: a byte 6 of 0xab becomes 0x4b, and a byte 8 of
    // 0xff becomes 0xbf.
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

std::string NewOpaqueToken() {
    std::array<unsigned char, 32> b{};
    randombytes_buf(b.data(), b.size());
    // The length counts a terminating zero: 32 bytes make 43 characters, so 44 are reserved and
    // the last is cut off below.
    std::string out(sodium_base64_encoded_len(b.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING),
                    '\0');
    sodium_bin2base64(out.data(), out.size(), b.data(), b.size(),
                      sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    out.resize(out.size() - 1);
    return out;
}

}  // namespace qgs

/*
 * Turns the raw text of a request target into checked strings and builds replies. SplitTarget cuts
 * a target at its first '?', Parse breaks the query into pairs and sends both halves of each
 * through PercentDecode, which lets a result out only once IsUtf8 accepts it. The lookups then
 * scan the stored pairs in arrival order. Bad input is reported by an empty optional, not by an
 * exception.
 */
#include "server/HttpTypes.h"

#include <cstdint>

namespace qgs {

// Reads one sequence per round: the lead byte gives the count n of continuation bytes and the top
// bits of cp. Empty text passes.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t n = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if ((c & 0xe0) == 0xc0) {
            n = 1;
            cp = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            n = 2;
            cp = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            n = 3;
            cp = c & 0x07;
        } else
            return false;
        // i + n is the index of the last continuation byte, so a sequence cut off by the end of
        // the text is refused before it is read.
        if (i + n >= text.size()) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xc0) != 0x80) return false;
            // Each continuation byte adds six bits: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 =
            // 0xE9.
            cp = (cp << 6) | (cc & 0x3f);
        }
        // Overlong forms, surrogates and values past the last code point.
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) ||
            cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))
            return false;
        i += n + 1;
    }
    return true;
}

std::optional<std::string> PercentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // Both digits must exist: "%4" is refused, while "%41" becomes 'A'.
            if (i + 2 >= text.size()) return std::nullopt;
            const int hi = hex(text[i + 1]), lo = hex(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            out += ' ';
        } else {
            out += c;
        }
    }
    // The check has to wait for the whole output, because one character may be spread over several
    // escapes, as in "%C3%A9".
    if (!IsUtf8(out)) return std::nullopt;
    return out;
}

std::optional<QueryParams> QueryParams::Parse(std::string_view query) {
    QueryParams q;
    while (!query.empty()) {
        const auto amp = query.find('&');
        const std::string_view part = query.substr(0, amp);
        // Without a further '&' the rest becomes empty, which ends the loop. "a=1&&b" yields a="1"
        // and b="", the empty part being skipped.
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (part.empty()) continue;
        const auto eq = part.find('=');
        // Splitting comes before decoding, so an escaped "%26" or "%3D" stays part of the text
        // instead of acting as a separator.
        auto key = PercentDecode(part.substr(0, eq), true);
        auto value = PercentDecode(
            eq == std::string_view::npos ? std::string_view() : part.substr(eq + 1), true);
        if (!key || !value) return std::nullopt;
        q.pairs_.emplace_back(std::move(*key), std::move(*value));
    }
    return q;
}

std::optional<std::string> QueryParams::Get(std::string_view name) const {
    for (const auto& [k, v] : pairs_)
        if (k == name) return v;
    return std::nullopt;
}

std::vector<std::string> QueryParams::All(std::string_view name) const {
    std::vector<std::string> out;
    for (const auto& [k, v] : pairs_)
        if (k == name) out.push_back(v);
    return out;
}

bool QueryParams::Has(std::string_view name) const {
    return Get(name).has_value();
}

std::pair<std::string_view, std::string_view> SplitTarget(std::string_view target) {
    const auto q = target.find('?');
    if (q == std::string_view::npos) return {target, {}};
    return {target.substr(0, q), target.substr(q + 1)};
}

HttpResponse MakeResponse(const HttpRequest& req, http::status status, std::string body,
                          std::string_view contentType) {
    HttpResponse res{status, req.version()};
    res.set(http::field::server, "quilogrubble-server");
    res.set(http::field::content_type,
            boost::beast::string_view(contentType.data(), contentType.size()));
    res.keep_alive(req.keep_alive());
    res.body() = std::move(body);
    // Must follow the body assignment, since it derives Content-Length from the body's size.
    res.prepare_payload();
    return res;
}

}  // namespace qgs

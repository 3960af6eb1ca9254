/*
 * Turns tagged text into plain text and a list of styled runs in a single pass. Style tracks the
 * open tags; each accepted tag ends the current run and starts another with the new style. A tag
 * that is refused stays in the text and is reported in unknown. Run bounds are byte offsets into
 * the plain text, not into the raw text.
 */
#include "engine/ui/rich_text.h"

#include <charconv>

namespace eng {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> parseHexColor(std::string_view s) {
    if (s.empty() || s.front() != '#') return std::nullopt;
    s.remove_prefix(1);
    if (s.size() != 6 && s.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour and eight overwrite it.
    int bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < s.size(); i += 2) {
        int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i / 2] = hi * 16 + lo;
    }
    return Color::fromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::optional<float> parseSize(std::string_view s) {
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole value must be a number: "12px" stops at the 'p' and is refused.
    if (ec != std::errc{} || end != s.data() + s.size() || v <= 0) return std::nullopt;
    return v;
}

struct Style {
    // Counters, not flags, so in "<b><b>x</b>y</b>" the y is still bold.
    int bold = 0, italic = 0;
    // The innermost value is last; closing a tag brings back the one around it.
    std::vector<Color> colors;
    std::vector<float> sizes;

    TextRun run(size_t begin) const {
        TextRun r;
        r.begin = r.end = begin;
        r.bold = bold > 0;
        r.italic = italic > 0;
        if (!colors.empty()) r.color = colors.back();
        if (!sizes.empty()) r.size = sizes.back();
        return r;
    }
    // Applies a known tag; false when the tag is not one of ours.
    bool apply(std::string_view tag) {
        auto pop = [](auto& v) {
            if (!v.empty()) v.pop_back();  // stray closers are harmless
        };
        if (tag == "b") return ++bold, true;
        if (tag == "/b") return bold = bold > 0 ? bold - 1 : 0, true;
        if (tag == "i") return ++italic, true;
        if (tag == "/i") return italic = italic > 0 ? italic - 1 : 0, true;
        if (tag == "/color") return pop(colors), true;
        if (tag == "/size") return pop(sizes), true;
        if (tag.starts_with("color=")) {
            auto c = parseHexColor(tag.substr(6));
            if (c) colors.push_back(*c);
            // A bad value pushes nothing and returns false, so the tag is shown as text.
            return c.has_value();
        }
        if (tag.starts_with("size=")) {
            auto s = parseSize(tag.substr(5));
            if (s) sizes.push_back(*s);
            return s.has_value();
        }
        return false;
    }
};

}  // namespace

RichText parseRichText(std::string_view raw) {
    RichText out;
    Style style;
    TextRun current = style.run(0);
    auto closeRun = [&] {
        current.end = out.plain.size();
        // Tags side by side, as in "<b><i>", would otherwise leave an empty run between them.
        if (current.end > current.begin) out.runs.push_back(current);
    };
    size_t i = 0;
    while (i < raw.size()) {
        char c = raw[i];
        // Without a later '>' the '<' is an ordinary character.
        size_t close = c == '<' ? raw.find('>', i + 1) : std::string_view::npos;
        if (close != std::string_view::npos) {
            std::string_view tag = raw.substr(i + 1, close - i - 1);
            // "a < b <b>": the first '<' is only a character.
            const bool nested = tag.find('<') != std::string_view::npos;
            Style next = style;
            if (!nested && next.apply(tag)) {
                // Ends the old run at the present length of the plain text before current is
                // replaced. For "a<b>c</b>" this gives 0 to 1 unstyled, then 1 to 2 bold.
                closeRun();
                style = std::move(next);
                current = style.run(out.plain.size());
                i = close + 1;
                continue;
            }
            if (!nested) out.unknown.emplace_back(raw.substr(i, close - i + 1));
        }
        // After a refused tag only the '<' is copied here; the scan goes on right behind it, so a
        // valid tag further in is still found.
        out.plain += c;
        ++i;
    }
    // No tag follows the last stretch of text, so its run is closed here.
    closeRun();
    // Unstyled text needs no runs; keep them only where a style applies.
    std::erase_if(out.runs,
                  [](const TextRun& r) { return !r.bold && !r.italic && !r.color && r.size == 0; });
    return out;
}

}  // namespace eng

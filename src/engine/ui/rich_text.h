// The small tag subset our labels understand:
//   <b> </b>  <i> </i>  <color=#RRGGBB> <color=#RRGGBBAA> </color>  <size=N> </size>
// Parsing yields the plain text (what is drawn and compared) and style runs
// over it. Anything else that looks like a tag stays in the text as written
// and is reported, so a typo in a string table shows up on screen and in the log.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace eng {

struct TextRun {
    size_t begin = 0, end = 0;  // byte range in the plain text
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;
    float size = 0;  // 0: the label's own size
};

struct RichText {
    std::string plain;
    std::vector<TextRun> runs;         // styled stretches, in order, no empty ones
    std::vector<std::string> unknown;  // tags kept as text, as written ("<u>")
};

RichText parseRichText(std::string_view raw);
inline std::string stripRichText(std::string_view raw) {
    return parseRichText(raw).plain;
}

}  // namespace eng

/*
 * Cuts text into lines and makes it fit for a label, going byte by byte and returning new strings.
 */
#include "pw/debug/DebugText.h"

namespace pw::debugtext {

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> out;
    size_t begin = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') continue;
        // The i > begin test keeps the look back inside the current piece, so a leading '\n' reads
        // nothing before the text.
        size_t end = (i > begin && text[i - 1] == '\r') ? i - 1 : i;
        out.emplace_back(text.substr(begin, end - begin));
        begin = i + 1;
    }
    out.emplace_back(text.substr(begin));
    return out;
}

std::string literal(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<')
            out += "\xE2\x80\xB9";
        else
            out += c;
    }
    return out;
}

}  // namespace pw::debugtext

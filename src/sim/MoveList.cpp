/*
 * Reads a text of moves, one to a line, into swaps and recipe uses, and writes a move back in the
 * same form. ParseMoveList splits each line into words and checks the count and the numbers. A bad
 * line becomes an error with its line number and the reading goes on, so one pass reports them
 * all. Only the form is checked here, not whether a move fits a board.
 */
#include "sim/MoveList.h"

#include <charconv>
#include <sstream>

namespace sim {

namespace {

// The words are views into `line`, so they last only as long as its text. Taking '\r' as a space
// lets files with Windows line ends read the same.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r'))
            ++at;
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
            ++end;
        if (end > at) out.push_back(line.substr(at, end - at));
        at = end;
    }
    return out;
}

// A whole number between 0 and 999 (no board side comes near it).
bool number(std::string_view word, int& out) {
    // "3x" fails because the parse stops before the end, "-1" by the range, and a number too large
    // for an int by the error code.
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && ptr == word.data() + word.size() && out >= 0 && out < 1000;
}

}  // namespace

ParsedMoves ParseMoveList(std::string_view text) {
    ParsedMoves parsed;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // Blank and comment lines are counted too, so the numbers match what an editor shows.
        ++lineNumber;
        start = end + 1;

        const auto w = words(line);
        // A # counts only at the start of the first word; after a move it adds words, and the line
        // becomes an error.
        if (w.empty() || w[0].front() == '#') {
            if (end == text.size()) break;
            continue;
        }
        SimMove move;
        move.line = lineNumber;
        int v[4] = {0, 0, 0, 0};
        // The word count is tested before the words are read, so a short line never reaches past
        // the end of `w`. "swap 3 4 3 5" gives first {3, 4} and second {3, 5}.
        if (w[0] == "swap" && w.size() == 5 && number(w[1], v[0]) && number(w[2], v[1]) &&
            number(w[3], v[2]) && number(w[4], v[3])) {
            move.kind = SimMove::Kind::Swap;
            move.first = {v[0], v[1]};
            move.second = {v[2], v[3]};
            parsed.moves.push_back(move);
        } else if (w[0] == "recipe" && w.size() == 2 && number(w[1], v[0])) {
            move.kind = SimMove::Kind::Recipe;
            move.slot = v[0];
            parsed.moves.push_back(move);
        } else {
            parsed.errors.push_back(
                {lineNumber, "expected \"swap x1 y1 x2 y2\" or \"recipe slot\", got \"" +
                                 std::string(line.substr(0, 80)) + "\""});
        }
        if (end == text.size()) break;
    }
    return parsed;
}

// The text can be parsed again into the same move, except for its line number, which is not
// written.
std::string FormatMove(const SimMove& move) {
    std::ostringstream out;
    if (move.kind == SimMove::Kind::Recipe)
        out << "recipe " << move.slot;
    else
        out << "swap " << move.first.x << ' ' << move.first.y << ' ' << move.second.x << ' '
            << move.second.y;
    return out.str();
}

}  // namespace sim

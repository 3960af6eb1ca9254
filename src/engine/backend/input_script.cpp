/*
 * Turns script text into steps sorted by frame. parseInputScript() cuts the text into lines,
 * parseLine() reads the frame and the action, and parseArguments() takes the remaining words.
 * nextWord() eats from the front of the view it is given, so the order of its calls is the order
 * of the words on the line. Errors travel up as message strings, empty for success, and are
 * collected in the script, so one bad line does not stop the others.
 */
#include "engine/backend/input_script.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace eng {
namespace {

using Action = ScriptStep::Action;

struct ActionName {
    const char* name;
    Action action;
};
// The words a script may use, matched exactly and with case. An action missing from this table
// cannot be reached from a script, and a new one also needs its arguments handled in
// parseArguments().
constexpr ActionName kActions[] = {
    {"click", Action::Click},
    {"down", Action::Down},
    {"up", Action::Up},
    {"move", Action::Move},
    {"key", Action::Key},
    {"key-down", Action::KeyDown},
    {"key-up", Action::KeyUp},
    {"text", Action::Text},
    {"scroll", Action::Scroll},
    {"click-path", Action::ClickPath},
    {"focus", Action::Focus},
    {"pause", Action::Pause},
    {"quit", Action::Quit},
    {"expect-text", Action::ExpectText},
    {"expect-active", Action::ExpectActive},
    {"screenshot", Action::Screenshot},
    {"wait-for", Action::WaitFor},
    {"click-if", Action::ClickIf},
};

// Splits off the next whitespace-separated word; `rest` keeps what follows.
std::string_view nextWord(std::string_view& rest) {
    // Skips leading blanks, so several spaces between words count as one gap. A line with nothing
    // left gives an empty word, which callers treat as a missing argument.
    size_t b = rest.find_first_not_of(" \t");
    if (b == std::string_view::npos) {
        rest = {};
        return {};
    }
    rest.remove_prefix(b);
    size_t e = rest.find_first_of(" \t");
    // When no blank follows, e is npos and substr() takes everything to the end.
    std::string_view w = rest.substr(0, e);
    rest = e == std::string_view::npos ? std::string_view{} : rest.substr(e);
    return w;
}

std::string_view trimmed(std::string_view s) {
    // Unlike nextWord(), this also strips the carriage return that files with Windows line endings
    // leave before each newline.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

template <class T>
bool parseNumber(std::string_view w, T& out) {
    if (w.empty()) return false;
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    // The whole word must be used up, so "12x" is refused instead of being read as 12. Overflow is
    // refused through ec.
    return ec == std::errc() && p == w.data() + w.size();
}

bool parseBool(std::string_view w, bool& out) {
    // The comma operator stores the value in out and then returns true for a successful parse.
    if (w == "true") return out = true, true;
    if (w == "false") return out = false, true;
    return false;
}

// Fills the step's arguments; returns an error message or "".
std::string parseArguments(ScriptStep& s, std::string_view rest) {
    switch (s.action) {
        case Action::Click:
        case Action::Down:
        case Action::Up:
        case Action::Move: {
            // The two declarators are evaluated from left to right, so x gets the first word and y
            // the second.
            std::string_view x = nextWord(rest), y = nextWord(rest);
            if (!parseNumber(x, s.position.x) || !parseNumber(y, s.position.y))
                return "expected <x> <y>";
            break;
        }
        case Action::Key:
        case Action::KeyDown:
        case Action::KeyUp: {
            std::string name(nextWord(rest));
            s.key = keyFromName(name);
            if (s.key == Key::Unknown) return "unknown key '" + name + "'";
            break;
        }
        case Action::Text:
            // Takes the rest of the line rather than one word, so spaces inside the text are kept.
            // Returning here skips the check for leftover words.
            s.text = std::string(trimmed(rest));
            if (s.text.empty()) return "expected the text to type";
            return "";
        case Action::Scroll:
            if (!parseNumber(nextWord(rest), s.amount)) return "expected a scroll amount";
            break;
        case Action::ClickPath:
        case Action::Screenshot:
            s.path = std::string(nextWord(rest));
            if (s.path.empty()) return "expected a path";
            break;
        case Action::Focus:
        case Action::Pause:
            if (!parseBool(nextWord(rest), s.flag)) return "expected true or false";
            break;
        case Action::Quit:
            break;
        case Action::ExpectText:
            s.path = std::string(nextWord(rest));
            if (s.path.empty()) return "expected <path> <text>";
            // The rest of the line; may be empty (an empty label).
            s.text = std::string(trimmed(rest));
            return "";
        case Action::ExpectActive:
            s.path = std::string(nextWord(rest));
            // The path is tested first, so a missing path stops before another word is taken.
            if (s.path.empty() || !parseBool(nextWord(rest), s.flag))
                return "expected <path> true|false";
            break;
        case Action::WaitFor:
        case Action::ClickIf:
            s.path = std::string(nextWord(rest));
            if (s.path.empty() || !parseNumber(nextWord(rest), s.frames) || s.frames < 1)
                return "expected <path> <most-frames>";
            break;
    }
    // Words left after the arguments make the line an error, so "click 10 20 30" is reported as
    // unexpected '30'.
    if (!trimmed(rest).empty()) return "unexpected '" + std::string(trimmed(rest)) + "'";
    return "";
}

std::string parseLine(std::string_view line, ScriptStep& s) {
    std::string_view rest = line;
    if (nextWord(rest) != "at") return "expected 'at <frame> <action>'";
    // Zero and negative frames are refused because the first frame is 1.
    if (!parseNumber(nextWord(rest), s.frame) || s.frame < 1)
        return "expected a frame number of 1 or more";
    std::string_view name = nextWord(rest);
    auto it = std::find_if(std::begin(kActions), std::end(kActions),
                           [&](const ActionName& a) { return name == a.name; });
    if (it == std::end(kActions)) return "unknown action '" + std::string(name) + "'";
    s.action = it->action;
    return parseArguments(s, rest);
}

}  // namespace

std::int64_t InputScript::lastFrame() const {
    // Holds are summed apart from the frames because each one shifts the steps after it. With a
    // wait-for of 50 at frame 10 and a click at frame 20, last is 21 for the release and the
    // result is 71.
    std::int64_t last = 0, held = 0;
    for (const ScriptStep& s : steps) {
        bool twoFrames = s.action == Action::Click || s.action == Action::Key ||
                         s.action == Action::ClickPath || s.action == Action::ClickIf;
        last = std::max(last, s.frame + (twoFrames ? 1 : 0));
        if (s.action == Action::WaitFor || s.action == Action::ClickIf) held += s.frames;
    }
    return last + held;
}

InputScript parseInputScript(std::string_view text) {
    InputScript script;
    int lineNo = 0;
    // The lineNo test lets empty text pass through once as a blank line, which adds no step and no
    // error.
    while (!text.empty() || lineNo == 0) {
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // A newline at the very end leaves text empty, so no extra line is counted after it.
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++lineNo;
        // Trimming before the test means that indented comments and lines of blanks are skipped
        // too, though they still count towards the line number.
        std::string_view t = trimmed(line);
        if (t.empty() || t.front() == '#') continue;
        ScriptStep step;
        step.line = lineNo;
        std::string err = parseLine(t, step);
        if (!err.empty()) {
            Log::error("Input script line " + std::to_string(lineNo) + ": " + err);
            script.errors.push_back({lineNo, std::move(err)});
            // The half-filled step is dropped, so steps holds only lines that parsed completely.
            continue;
        }
        script.steps.push_back(std::move(step));
    }
    // Lines may be written in any frame order. The sort has to be stable so that steps sharing a
    // frame run in file order, such as a move written before a down.
    std::stable_sort(script.steps.begin(), script.steps.end(),
                     [](const ScriptStep& a, const ScriptStep& b) { return a.frame < b.frame; });
    return script;
}

InputScript loadInputScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::error("Cannot read input script " + path);
        InputScript script;
        script.errors.push_back({0, "cannot read " + path});
        return script;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // The temporary string lives until the call returns, and the steps keep their own string
    // copies, so no view into it is left behind.
    return parseInputScript(ss.str());
}

}  // namespace eng

/*
 * Turns query text into a list of terms once, so that matching a ticket later needs no text
 * parsing. Parse cuts the text into words, then takes each word apart from the left: sign,
 * property name, comparison, value. Quotes and escapes survive the first cut and are resolved only
 * on the value. Matches then runs Holds on the terms and combines the results by each term's sign;
 * one bad term makes the whole query fail.
 */
#include "server/realtime/MatchmakerQuery.h"

#include <charconv>
#include <cmath>

namespace qgs {

namespace {

constexpr std::size_t kMaxTerms = 32;
constexpr std::string_view kPrefix = "properties.";

// The whole text must be a finite number: "12abc" stops early and gives nothing, and "inf" or
// "nan", which from_chars reads, are turned away by isfinite.
std::optional<double> AsNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Splits on blanks outside quotes, keeping quotes and escapes for the term reader.
bool SplitTerms(std::string_view text, std::vector<std::string>& out, std::string& error) {
    std::string current;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // An escaped character is copied together with its backslash, so an escaped quote does not
        // toggle quoting and an escaped blank does not end the term. A backslash at the very end
        // is kept as a plain character.
        if (c == '\\' && i + 1 < text.size()) {
            current.push_back(c);
            current.push_back(text[++i]);
            continue;
        }
        if (c == '"') quoted = !quoted;
        if (!quoted && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
            if (!current.empty()) out.push_back(std::move(current));
            // A moved-from string has an unspecified value, so it is cleared before the next term.
            current.clear();
            continue;
        }
        current.push_back(c);
    }
    if (quoted) {
        error = "unclosed quote";
        return false;
    }
    if (!current.empty()) out.push_back(std::move(current));
    return true;
}

std::string Unescape(std::string_view text, bool& ok) {
    std::string out;
    ok = true;
    bool quoted = !text.empty() && text.front() == '"';
    if (quoted) {
        if (text.size() < 2 || text.back() != '"') {
            ok = false;
            return out;
        }
        // The outer quotes go first, so that "a\"b" in quotes comes out as a"b with its inner
        // quote kept.
        text = text.substr(1, text.size() - 2);
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        out.push_back(text[i]);
    }
    return out;
}

}  // namespace

std::optional<MatchmakerQuery> MatchmakerQuery::Parse(std::string_view text, std::string& error) {
    std::vector<std::string> words;
    if (!SplitTerms(text, words, error)) return std::nullopt;
    MatchmakerQuery query;
    if (words.size() == 1 && words[0] == "*") {
        query.matchAll_ = true;
        return query;
    }
    if (words.empty()) {
        error = "empty query";
        return std::nullopt;
    }
    if (words.size() > kMaxTerms) {
        error = "too many terms";
        return std::nullopt;
    }
    for (const std::string& word : words) {
        Term term;
        std::string_view w = word;
        // SplitTerms stores no empty word, so front() is valid here. A lone sign leaves an empty
        // view, which fails the colon check below.
        if (w.front() == '+')
            term.occur = Occur::Must, w.remove_prefix(1);
        else if (w.front() == '-')
            term.occur = Occur::MustNot, w.remove_prefix(1);
        // The first colon ends the name, so a value may hold colons but a name may not. The prefix
        // is 11 characters long: in properties.a:1 the colon is at 12 and the name is one
        // character, while a colon at 11 would mean an empty name.
        auto colon = w.find(':');
        if (colon == std::string_view::npos || w.substr(0, kPrefix.size()) != kPrefix ||
            colon <= kPrefix.size()) {
            error = "a term is not properties.<name>:<value>";
            return std::nullopt;
        }
        term.property = std::string(w.substr(kPrefix.size(), colon - kPrefix.size()));
        std::string_view value = w.substr(colon + 1);
        // The two-character signs are tested first, or >=5 would be read as > with the value =5.
        // This happens before unquoting, so a quoted ">5" is compared as text.
        if (value.starts_with(">="))
            term.compare = Compare::GreaterEqual, value.remove_prefix(2);
        else if (value.starts_with("<="))
            term.compare = Compare::LessEqual, value.remove_prefix(2);
        else if (value.starts_with(">"))
            term.compare = Compare::Greater, value.remove_prefix(1);
        else if (value.starts_with("<"))
            term.compare = Compare::Less, value.remove_prefix(1);
        bool ok = true;
        term.value = Unescape(value, ok);
        if (!ok || term.value.empty()) {
            error = "a term has no value";
            return std::nullopt;
        }
        // The number is kept for equality too: a value of 5 is met by the string "5" or by the
        // number 5.
        term.number = AsNumber(term.value);
        if (term.compare != Compare::Equal && !term.number) {
            error = "a comparison needs a number";
            return std::nullopt;
        }
        query.terms_.push_back(std::move(term));
    }
    return query;
}

// A property the other ticket lacks makes the term false, so a MustNot term on it passes. The
// ordering comparisons look at numeric properties only; a string property "7" does not meet >5.
bool MatchmakerQuery::Holds(const Term& term, const TicketProperties& other) {
    if (term.compare == Compare::Equal) {
        if (auto s = other.strings.find(term.property);
            s != other.strings.end() && s->second == term.value)
            return true;
    }
    auto n = other.numbers.find(term.property);
    if (n == other.numbers.end() || !term.number) return false;
    double have = n->second, want = *term.number;
    switch (term.compare) {
        case Compare::Equal:
            return have == want;
        case Compare::Greater:
            return have > want;
        case Compare::GreaterEqual:
            return have >= want;
        case Compare::Less:
            return have < want;
        case Compare::LessEqual:
            return have <= want;
    }
    return false;
}

bool MatchmakerQuery::Matches(const TicketProperties& other) const {
    if (matchAll_) return true;
    bool anyShould = false, shouldHeld = false;
    for (const Term& term : terms_) {
        bool holds = Holds(term, other);
        switch (term.occur) {
            case Occur::Must:
                if (!holds) return false;
                break;
            case Occur::MustNot:
                if (holds) return false;
                break;
            case Occur::Should:
                anyShould = true;
                shouldHeld = shouldHeld || holds;
                break;
        }
    }
    bool anyMust = false;
    for (const Term& term : terms_)
        anyMust = anyMust || term.occur == Occur::Must;
    // An optional term has no effect beside a Must term. With MustNot terms and optional ones but
    // no Must, one optional term still has to hold; with MustNot terms alone, getting through the
    // loop is enough.
    return anyMust || !anyShould || shouldHeld;
}

}  // namespace qgs

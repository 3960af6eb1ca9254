// A matchmaker ticket's query, read the way the realtime protocol's clients
// write it: blank-separated terms `[+|-]properties.<name>:<value>`, where `+`
// marks a term the other ticket must satisfy, `-` one it must not, and a bare
// term is optional (with only bare terms, at least one must hold). A value
// may be quoted, may carry backslash escapes, and may start with `>`, `>=`,
// `<` or `<=` for a numeric comparison. `*` alone matches every ticket. A
// value is met by an equal string property or an equal numeric property.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qgs {

struct TicketProperties {
    std::map<std::string, std::string, std::less<>> strings;
    std::map<std::string, double, std::less<>> numbers;
};

class MatchmakerQuery {
public:
    // nullopt, with the reason in `error`, for a query that cannot be read.
    static std::optional<MatchmakerQuery> Parse(std::string_view text, std::string& error);

    bool Matches(const TicketProperties& other) const;

private:
    enum class Occur { Must, MustNot, Should };
    enum class Compare { Equal, Greater, GreaterEqual, Less, LessEqual };
    struct Term {
        Occur occur = Occur::Should;
        std::string property;  // the name after "properties."
        Compare compare = Compare::Equal;
        std::string value;
        std::optional<double> number;  // the value read as a number, when it is one
    };
    static bool Holds(const Term& term, const TicketProperties& other);

    bool matchAll_ = false;
    std::vector<Term> terms_;
};

}  // namespace qgs

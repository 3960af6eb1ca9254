/*
 * Turns one JSON object into a question entry, picks its texts by language and parses colour
 * notation. Reading is lenient: fromJson fills what it can and leaves defaults elsewhere, the
 * colours stay plain strings until ParseHtmlColor is called on them, and the language is looked up
 * at each getter call rather than stored.
 */
#include "app/ui/RudevezozEntry.h"

#include <cctype>
#include <cstdint>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/common/I18n.h"

namespace app {

namespace {

// The type is tested before get, which would throw on a number or null; such a value reads as an
// empty string, the same as a missing key.
std::string entryText(const nlohmann::json& entry, const std::string& key) {
    const auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The values fill Texts by position, so this order must match its declaration: en, de, es, fr, nl,
// ru. The stem "questionText" reads "questionText_En", "questionText_De" and so on.
RudevezozEntry::Texts entryTexts(const nlohmann::json& entry, const std::string& stem) {
    return {entryText(entry, stem + "_En"), entryText(entry, stem + "_De"),
            entryText(entry, stem + "_Es"), entryText(entry, stem + "_Fr"),
            entryText(entry, stem + "_Nl"), entryText(entry, stem + "_Ru")};
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the unsigned cast.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

// Returns a reference into this object, so it must not outlive it. An unknown code reads as
// English, and the result is empty only when the English text is empty too.
const std::string& RudevezozEntry::Texts::in(std::string_view code) const {
    const std::string* text = &en;
    if (code == "de")
        text = &de;
    else if (code == "es")
        text = &es;
    else if (code == "fr")
        text = &fr;
    else if (code == "nl")
        text = &nl;
    else if (code == "ru")
        text = &ru;
    return text->empty() ? en : *text;
}

std::string RudevezozEntry::getLocalizedQuestionText() const {
    return questionText.in(I18n::LoadedLanguageCode());
}

std::string RudevezozEntry::getLocalizedAnswerTextOne() const {
    return answerOneText.in(I18n::LoadedLanguageCode());
}

std::string RudevezozEntry::getLocalizedAnswerTextTwo() const {
    return answerTwoText.in(I18n::LoadedLanguageCode());
}

RudevezozEntry RudevezozEntry::fromJson(const nlohmann::json& entry) {
    RudevezozEntry e;
    if (!entry.is_object()) return e;
    e.questionText = entryTexts(entry, "questionText");
    e.answerOneText = entryTexts(entry, "answerOneText");
    e.answerTwoText = entryTexts(entry, "answerTwoText");
    e.questionColor = entryText(entry, "questionColor");
    e.answerOneColor = entryText(entry, "answerOneColor");
    e.answerTwoColor = entryText(entry, "answerTwoColor");
    if (const auto id = entry.find("id"); id != entry.end() && id->is_number_integer()) {
        // Read wide and checked before narrowing: zero, negatives and anything above INT32_MAX
        // leave the id at 0.
        const long long value = id->get<long long>();
        if (value > 0 && value <= INT32_MAX) e.id = static_cast<int>(value);
    }
    return e;
}

std::optional<eng::Color> ParseHtmlColor(std::string_view text) {
    static const std::pair<std::string_view, eng::Color> kNamed[] = {
        {"white", eng::Color::white()}, {"black", eng::Color::black()}, {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},     {"blue", {0, 0, 1, 1}},         {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 0.65f, 0, 1}},   {"purple", {0.5f, 0, 0.5f, 1}},
    };
    // Names match exactly, in lower case, and before the "#" is dropped: "red" is a colour, while
    // "#red" fails as hex because of its "r".
    for (const auto& [name, color] : kNamed)
        if (text == name) return color;
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    // This check also keeps the loop below within the eight digits.
    if (text.size() != 3 && text.size() != 6 && text.size() != 8) return std::nullopt;
    int digits[8] = {};
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((digits[i] = hexDigit(text[i])) < 0) return std::nullopt;
    // Each short digit stands for itself doubled, and d * 16 + d is d * 17: "#F80" gives 255, 136,
    // 0.
    if (text.size() == 3)
        return eng::Color::fromBytes(digits[0] * 17, digits[1] * 17, digits[2] * 17);
    // Joins two digits into a byte: in "#FF8000" the pairs give 255, 128 and 0. Without a fourth
    // pair the alpha is 255.
    const auto byte = [&](int i) { return digits[2 * i] * 16 + digits[2 * i + 1]; };
    return eng::Color::fromBytes(byte(0), byte(1), byte(2), text.size() == 8 ? byte(3) : 255);
}

}  // namespace app

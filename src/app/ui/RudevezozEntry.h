// One question of the vote event's file: its text and both answers in the
// game's six languages, the three colours (HTML notation) and its id. The
// localised getters pick the language the game shows (I18n's loaded
// language code); a text missing in that language falls back to English.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/math.h"

namespace app {

struct RudevezozEntry {
    // Per language code: "en", "de", "es", "fr", "nl", "ru".
    struct Texts {
        std::string en, de, es, fr, nl, ru;
        const std::string& in(std::string_view code) const;
    };
    Texts questionText, answerOneText, answerTwoText;
    std::string questionColor, answerOneColor, answerTwoColor;
    int id = 0;

    std::string getLocalizedQuestionText() const;
    std::string getLocalizedAnswerTextOne() const;
    std::string getLocalizedAnswerTextTwo() const;

    // The entry's keys; a key missing or of another type stays empty.
    static RudevezozEntry fromJson(const nlohmann::json& entry);
};

// "#RGB", "#RRGGBB" or "#RRGGBBAA" (the "#" optional), or a few colour
// names; none for anything else.
std::optional<eng::Color> ParseHtmlColor(std::string_view text);

}  // namespace app

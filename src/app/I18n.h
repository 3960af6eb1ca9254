// The least the application shell needs of the localisation front end:
// loading the string table of a language, which for now only announces
// itself. The table, its lookups and label translation replace this.
#pragma once

#include <string>
#include <string_view>

#include "engine/log.h"

namespace app {

class I18n {
public:
    // `language` is the system language's name, such as "French".
    static void LoadLanguage(std::string_view language) {
        requested() = std::string(language);
        eng::Log::info("LoadLanguage: " + requested());
    }
    // The language last asked for; empty before the first load.
    static const std::string& requestedLanguage() { return requested(); }
    static void resetForTests() { requested().clear(); }

private:
    static std::string& requested() {
        static std::string language;
        return language;
    }
};

}  // namespace app

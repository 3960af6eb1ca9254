// The least the application shell needs of the vote-event tracker: the
// file download routine and the parser it hands the text to. Until the web
// client is in, the routine only records the address it was asked for and
// ends without calling back. The tracker replaces this.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/routine.h"

namespace app {

class VedudezarUzuzuzi {
public:
    using TextCallback = std::function<void(const std::string&)>;

    static eng::Routine loadRudevezozFileExternal(std::string url, TextCallback callback);
    static void parseRudevezozFile(const std::string& text);

    static const std::vector<std::string>& requestedUrls() { return urls(); }
    static void resetForTests() { urls().clear(); }

private:
    static std::vector<std::string>& urls() {
        static std::vector<std::string> list;
        return list;
    }
};

}  // namespace app

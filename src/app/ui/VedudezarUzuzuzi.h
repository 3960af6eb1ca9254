// The least the application shell needs of the vote-event tracker: the
// file download routine and the parser it hands the text to. The routine
// fetches the file through the web-service client's HTTP client on a worker
// thread and hands its text over once, in a later frame; a failed request,
// an error status or a file above kMaxFileBytes hands over "" (the parser
// then leaves the event unloaded), and so does a run without a client.
// The tracker replaces the parser.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/routine.h"

namespace app {

class VedudezarUzuzuzi {
public:
    using TextCallback = std::function<void(const std::string&)>;
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;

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

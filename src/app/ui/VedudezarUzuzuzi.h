// The least the application shell needs of the vote-event tracker: the
// file download routine and the parser it hands the text to. The routine
// fetches the file through the web-service client's HTTP client on a worker
// thread and hands its text over once, in a later frame; a failed request,
// an error status or a file above kMaxFileBytes hands over "" (the parser
// then leaves the event unloaded), and so does a run without a client.
//
// The parser keeps what the hub asks of the event: the file's kill switch,
// whether an active question was found (the first entry with the highest id
// above 0) and that question's id. The file comes from outside: anything
// that is not the expected JSON loads nothing.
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

    static bool DISABLE_RUDEVEZOZ() { return state().killSwitch; }
    static bool JsonLoaded() { return state().jsonLoaded; }
    static int QuestionId() { return state().questionId; }

    static const std::vector<std::string>& requestedUrls() { return urls(); }
    static void resetForTests() {
        urls().clear();
        state() = {};
    }

private:
    struct State {
        bool killSwitch = false;
        bool jsonLoaded = false;
        int questionId = 0;
    };
    static State& state() {
        static State tracker;
        return tracker;
    }
    static std::vector<std::string>& urls() {
        static std::vector<std::string> list;
        return list;
    }
};

}  // namespace app

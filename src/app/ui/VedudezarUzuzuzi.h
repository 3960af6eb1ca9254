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
//
// One per run, held by the application root and attached to its world as a
// service, which the hub reads.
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

    // The routine holds nothing of this object: it may outlive it.
    eng::Routine loadRudevezozFileExternal(std::string url, TextCallback callback);
    void parseRudevezozFile(const std::string& text);

    bool DISABLE_RUDEVEZOZ() const { return killSwitch_; }
    bool JsonLoaded() const { return jsonLoaded_; }
    int QuestionId() const { return questionId_; }

    const std::vector<std::string>& requestedUrls() const { return urls_; }

private:
    bool killSwitch_ = false;
    bool jsonLoaded_ = false;
    int questionId_ = 0;
    std::vector<std::string> urls_;
};

}  // namespace app

// The least the application shell needs of the vote-event tracker: the
// file download routine and the parser it hands the text to. The routine
// fetches the file through the web-service client's HTTP client on a worker
// thread and hands its text over once, in a later frame; a failed request,
// an error status or a file above kMaxFileBytes hands over "" (the parser
// then leaves the event unloaded), and so does a run without a client.
//
// The parser keeps the file's kill switch and every entry; the active
// question is the first entry with the highest id above 0, and its texts
// (in the language the game shows when the file arrives) and colours are
// kept for the vote screens. The file comes from outside: anything that is
// not the expected JSON loads nothing, and a colour that is not one reads
// as white.
//
// SendMatchPoint is what a finished two-player match calls: one point for
// the player's answer to the active question, and nothing for a player who
// has not answered that question.
//
// One per run, held by the application root and attached to its world as a
// service, which the hub reads.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/ui/RudevezozEntry.h"
#include "engine/math.h"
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
    const eng::Color& QuestionColor() const { return questionColor_; }
    const eng::Color& AnsOneColor() const { return answerOneColor_; }
    const eng::Color& AnsTwoColor() const { return answerTwoColor_; }
    const std::string& QuestionText() const { return questionText_; }
    const std::string& AnsOneText() const { return answerOneText_; }
    const std::string& AnsTwoText() const { return answerTwoText_; }
    const std::vector<RudevezozEntry>& entries() const { return entries_; }

    // The first entry with that id; none (logged) when the file has none.
    const RudevezozEntry* getEntryWithId(int pid) const;
    // An entry's colour, white (logged) when its text is not a colour.
    static eng::Color colorOf(const std::string& text);

    // Posts the answer's point when the event runs and `answer` (1 or 2)
    // was given to the active question `answeredId`; false when nothing
    // was sent.
    bool SendMatchPoint(int answeredId, int answer) const;

    const std::vector<std::string>& requestedUrls() const { return urls_; }

private:
    bool killSwitch_ = false;
    bool jsonLoaded_ = false;
    int questionId_ = 0;
    std::vector<RudevezozEntry> entries_;
    eng::Color questionColor_ = eng::Color::white();
    eng::Color answerOneColor_ = eng::Color::white();
    eng::Color answerTwoColor_ = eng::Color::white();
    std::string questionText_, answerOneText_, answerTwoText_;
    std::vector<std::string> urls_;
};

}  // namespace app

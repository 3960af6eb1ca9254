#include <gtest/gtest.h>

#include <string>

#include "app/ui/VedudezarUzuzuzi.h"
#include "engine/log.h"

namespace {

using app::VedudezarUzuzuzi;

// The event file is outside input: only the expected JSON loads an event.
TEST(VoteFileParse, TheActiveQuestionIsTheFirstWithTheHighestId) {
    struct Case {
        const char* name;
        std::string text;
        bool loaded, killSwitch;
        int id;
    };
    const Case cases[] = {
        {"no text", "", false, false, 0},
        {"an error page", "<html>502</html>", false, false, 0},
        {"not an object", "[1, 2]", false, false, 0},
        {"no entries", R"({"killSwitch": true})", false, true, 0},
        {"ids 3, 7, 5", R"({"entries": [{"id": 3}, {"id": 7}, {"id": 5}]})", true, false, 7},
        {"ids 0 and below", R"({"entries": [{"id": 0}, {"id": -4}]})", false, false, 0},
        {"switched off", R"({"killSwitch": true, "entries": [{"id": 2}]})", true, true, 2},
        {"odd entries skipped", R"({"entries": [7, {"id": "9"}, {"id": 4.5}, {"id": 4}]})", true,
         false, 4},
        {"an id beyond 32 bits", R"({"entries": [{"id": 9999999999}, {"id": 6}]})", true, false, 6},
    };
    for (const Case& c : cases) {
        VedudezarUzuzuzi vote;
        eng::LogCapture log;
        vote.parseRudevezozFile(c.text);
        EXPECT_EQ(vote.JsonLoaded(), c.loaded) << c.name;
        EXPECT_EQ(vote.DISABLE_RUDEVEZOZ(), c.killSwitch) << c.name;
        EXPECT_EQ(vote.QuestionId(), c.loaded ? c.id : 0) << c.name;
        for (const eng::LogLine& line : log.lines())
            EXPECT_EQ(line.level, eng::LogLevel::Info) << c.name << ": " << line.text;
    }
}

}  // namespace

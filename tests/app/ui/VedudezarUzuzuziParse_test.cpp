#include <gtest/gtest.h>

#include <string>

#include "app/common/I18n.h"
#include "app/ui/VedudezarUzuzuzi.h"
#include "engine/log.h"
#include "engine/math.h"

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

namespace vote_parse_texts {

using app::VedudezarUzuzuzi;

constexpr const char* kTwoQuestions = R"({"entries": [
  {"id": 3, "questionText_En": "Soup or salad?", "answerOneText_En": "Soup",
   "answerTwoText_En": "Salad", "questionColor": "#FFF", "answerOneColor": "#F2B233",
   "answerTwoColor": "#5DBB4A80"},
  {"id": 7, "questionText_En": "Cheese or pickles?", "questionText_Ru": "Сыр или огурцы?",
   "answerOneText_En": "Cheese", "answerOneText_Ru": "Сыр", "answerTwoText_En": "Pickles",
   "questionColor": "red", "answerOneColor": "#F2B233", "answerTwoColor": "#GGHHII"},
  {"id": 7, "questionText_En": "A second seven"}]})";

// The game never set the framework's region, so every player read the
// English texts: the texts follow the language the game shows, with
// English where the file has no translation.
TEST(VoteFileParse, TheActiveTextsFollowTheGamesLanguage) {
    struct Case {
        const char* code;
        const char* question;
        const char* one;
        const char* two;
    };
    for (const Case c : {Case{"en", "Cheese or pickles?", "Cheese", "Pickles"},
                         Case{"ru", "Сыр или огурцы?", "Сыр", "Pickles"},
                         Case{"xx", "Cheese or pickles?", "Cheese", "Pickles"}}) {
        app::I18n::setLoadedLanguageCode(c.code);
        VedudezarUzuzuzi vote;
        vote.parseRudevezozFile(kTwoQuestions);
        EXPECT_EQ(vote.QuestionId(), 7) << c.code;
        EXPECT_EQ(vote.QuestionText(), c.question) << c.code;
        EXPECT_EQ(vote.AnsOneText(), c.one) << c.code;
        EXPECT_EQ(vote.AnsTwoText(), c.two) << c.code;
    }
    app::I18n::setLoadedLanguageCode("en");
}

TEST(VoteFileParse, ColoursAndEntriesById) {
    VedudezarUzuzuzi vote;
    vote.parseRudevezozFile(kTwoQuestions);
    EXPECT_EQ(vote.QuestionColor(), eng::Color(1, 0, 0, 1));
    EXPECT_EQ(vote.AnsOneColor(), eng::Color::fromBytes(0xF2, 0xB2, 0x33));
    EXPECT_EQ(vote.AnsTwoColor(), eng::Color::white());  // not a colour
    ASSERT_EQ(vote.entries().size(), 3u);
    const app::RudevezozEntry* old = vote.getEntryWithId(3);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->getLocalizedQuestionText(), "Soup or salad?");
    EXPECT_EQ(VedudezarUzuzuzi::colorOf(old->answerTwoColor),
              eng::Color::fromBytes(0x5D, 0xBB, 0x4A, 0x80));
    EXPECT_EQ(vote.getEntryWithId(7)->questionText.en, "Cheese or pickles?");  // the first 7
    eng::LogCapture log;
    EXPECT_EQ(vote.getEntryWithId(0), nullptr);
    EXPECT_TRUE(log.contains("No entry with ID 0 found!"));
}

// A match used to post the saved answer whatever question it was for, and
// 0 (no answer) was posted as answer 1. Only an answer to the active
// question is a point.
TEST(VoteMatchPoint, OnlyAnAnswerToTheActiveQuestionScores) {
    VedudezarUzuzuzi vote;
    EXPECT_FALSE(vote.SendMatchPoint(7, 1));  // no event loaded
    vote.parseRudevezozFile(kTwoQuestions);
    EXPECT_FALSE(vote.SendMatchPoint(0, 0));
    EXPECT_FALSE(vote.SendMatchPoint(7, 0));
    EXPECT_FALSE(vote.SendMatchPoint(3, 2));  // its result is still to show
    EXPECT_TRUE(vote.SendMatchPoint(7, 2));
    VedudezarUzuzuzi off;
    off.parseRudevezozFile(R"({"killSwitch": true, "entries": [{"id": 7}]})");
    EXPECT_FALSE(off.SendMatchPoint(7, 1));
}

}  // namespace vote_parse_texts

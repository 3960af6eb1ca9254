// The vote question saves the answer for the active question at once;
// closing it without one saves nothing.
#include "app/ui/vote/ScreenRudevezozQuestion.h"

#include <gtest/gtest.h>

#include "app/common/I18n.h"
#include "app/ui/vote/VoteFixture.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace {

using app::FLOW;
using app::ScreenRudevezozQuestion;

class VoteQuestionTest : public test::VoteFixture {};

TEST_F(VoteQuestionTest, TheActiveQuestionIsAskedInItsColoursAndTheAnswerSaved) {
    answered(0, 0);
    auto* s = open<ScreenRudevezozQuestion>("RudevezozQuestion");
    ASSERT_TRUE(s && s->questionText && s->buttonOneText && s->buttonTwoImage);
    EXPECT_EQ(s->questionText->text(), "Cheese or pickles?");
    EXPECT_EQ(s->buttonOneText->text(), "Cheese");
    EXPECT_EQ(s->buttonTwoText->text(), "Pickles");
    EXPECT_EQ(s->questionText->color(), eng::Color::fromBytes(0x10, 0x20, 0x30));
    EXPECT_EQ(s->buttonTwoImage->color(), eng::Color::white());  // "not a colour"
    s->OnClickAnswerTwo();
    s->OnClickAnswerOne();  // closing already: the first answer stands
    EXPECT_EQ(player().LastRudevezozIdAnswered(), 7);
    EXPECT_EQ(player().RudevezozSelection(), 2);
    EXPECT_TRUE(raised(FLOW::RUDEVEZOZ_QUESTION_CLOSE));
}

TEST_F(VoteQuestionTest, ClosingWithoutAnAnswerSavesNothing) {
    answered(3, 1);
    auto* s = open<ScreenRudevezozQuestion>("RudevezozQuestion");
    ASSERT_TRUE(s);
    s->OnClickClose();
    EXPECT_EQ(player().LastRudevezozIdAnswered(), 3);
    EXPECT_EQ(player().RudevezozSelection(), 1);
    EXPECT_TRUE(raised(FLOW::RUDEVEZOZ_QUESTION_CLOSE));
}

}  // namespace

namespace {

// The question follows the language the game shows when it opens.
TEST_F(VoteQuestionTest, TheQuestionIsInTheLanguageShown) {
    app::I18n::setLoadedLanguageCode("ru");
    auto* s = open<ScreenRudevezozQuestion>("RudevezozQuestion");
    app::I18n::setLoadedLanguageCode("en");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->questionText->text(), "Сыр или огурцы?");
    EXPECT_EQ(s->buttonOneText->text(), "Сыр");
    EXPECT_EQ(s->buttonTwoText->text(), "Pickles");  // no Russian in the file: English
}

}  // namespace

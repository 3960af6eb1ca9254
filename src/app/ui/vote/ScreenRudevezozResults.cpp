/*
 * Shows a question with its scores and, in reward mode, settles the player's saved answer. The
 * start fills in the texts and asks the server for the scores; one of two callbacks then shows the
 * numbers or an error and brings up a button. Collecting hands over the prize and clears the
 * answer, while closing in reward mode clears what is left and opens the next question. The flags
 * for scores read, won and collected link these steps, so a result that could not be read is
 * neither paid nor dropped.
 */
#include "app/ui/vote/ScreenRudevezozResults.h"

#include <string>

#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/data/Database.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/save/PlayerData.h"
#include "app/network/NodeServer.h"
#include "app/ui/OptionalParts.h"
#include "app/ui/ScreenProgressionRewards.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/VedudezarUzuzuzi.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

// Zero in both fields stands for no answer, as start() and Close() read them. Saved at once, so a
// restart cannot bring a settled result back.
void clearVoteAnswer(eng::World& world) {
    Save::PlayerData* player = Database::PlayerData();
    if (!player) return;
    player->setLastRudevezozIdAnswered(0);
    player->setRudevezozSelection(0);
    if (Database* database = world.service<Database>()) database->Save(false);
}

}  // namespace

void ScreenRudevezozResults::start() {
    TrayPrompt::start();
    // Copied because the static flag belongs to the next opening: InitScreen may change it while
    // this screen is still up.
    rewardMode_ = isRewardScreen;
    // Outcome marks and both buttons stay hidden until the scores or an error arrive; either one
    // brings back a single button.
    for (eng::GameObject* part : {teamOneWinner, teamOneLoser, teamTwoWinner, teamTwoLoser,
                                  teamOneTie, teamTwoTie, buttonClose, buttonCollect})
        setActive(part, false);
    setActive(titleInProgress, !rewardMode_);
    setActive(titleEventOver, rewardMode_);
    const VedudezarUzuzuzi* vote = world().service<VedudezarUzuzuzi>();
    const Save::PlayerData* player = Database::PlayerData();
    const int answered = player ? player->LastRudevezozIdAnswered() : 0;
    const int selection = player ? player->RudevezozSelection() : 0;
    setActive(teamOneChosen, answered != 0 && selection == 1);
    setActive(teamTwoChosen, answered != 0 && selection == 2);
    if (!vote || !vote->JsonLoaded()) {
        eng::Log::info("[ScreenRudevezozResults] No vote event is loaded");
        // Ends like a failed read, so the player still gets a Close button.
        SetScoreError();
        return;
    }
    const RudevezozEntry* entry = answered != 0 ? vote->getEntryWithId(answered) : nullptr;
    // When the answered question has no entry in the loaded data, the active one fills the labels.
    if (!entry) entry = vote->getEntryWithId(vote->QuestionId());
    if (entry) {
        if (questionText) {
            questionText->setColor(VedudezarUzuzuzi::colorOf(entry->questionColor));
            questionText->setText(entry->getLocalizedQuestionText());
        }
        if (buttonOneImage)
            buttonOneImage->setColor(VedudezarUzuzuzi::colorOf(entry->answerOneColor));
        if (buttonTwoImage)
            buttonTwoImage->setColor(VedudezarUzuzuzi::colorOf(entry->answerTwoColor));
        setText(answerOneText, entry->getLocalizedAnswerTextOne());
        setText(answerTwoText, entry->getLocalizedAnswerTextTwo());
    }
    // The scores of the question the player answered, else of the one shown.
    askedId_ = answered != 0 ? answered : vote->QuestionId();
    // The answer may come after the screen is destroyed; the reference then yields null and the
    // callback does nothing.
    eng::Ref<ScreenRudevezozResults> self(this);
    startRoutine(NodeServer::GetRudevezozScores(
        askedId_,
        [self](int one, int two) {
            if (ScreenRudevezozResults* s = self.get()) s->SetScoreNumberText(one, two);
        },
        [self] {
            if (ScreenRudevezozResults* s = self.get()) s->SetScoreError();
        }));
}

void ScreenRudevezozResults::SetScoreNumberText(int scoreOne, int scoreTwo) {
    // Close() drops the saved answer only once this is set.
    scoresRead_ = true;
    setText(scoreOneText, std::to_string(scoreOne));
    setText(scoreTwoText, std::to_string(scoreTwo));
    setActive(waitingText ? &waitingText->gameObject() : nullptr, false);
    // The normal mode stops at the numbers: no winner is named and nothing is paid.
    if (!rewardMode_) {
        setActive(buttonClose, true);
        return;
    }
    // A tie is nobody's loss.
    const bool tie = scoreOne == scoreTwo;
    setActive(teamOneTie, tie);
    setActive(teamTwoTie, tie);
    // At 30 to 20, side one shows as winner and side two as loser; at 25 to 25 these four stay off
    // and the tie marks show.
    setActive(teamOneWinner, !tie && scoreOne > scoreTwo);
    setActive(teamTwoLoser, !tie && scoreOne > scoreTwo);
    setActive(teamOneLoser, !tie && scoreTwo > scoreOne);
    setActive(teamTwoWinner, !tie && scoreTwo > scoreOne);
    const Save::PlayerData* player = Database::PlayerData();
    const int selection = player ? player->RudevezozSelection() : 0;
    // Equality counts here, so a tie at 25 pays either choice. At 30 to 20 a selection of 2 fails,
    // and so does 0, which matches neither side.
    const bool won =
        (selection == 1 && scoreOne >= scoreTwo) || (selection == 2 && scoreTwo >= scoreOne);
    won_ = won;
    setActive(buttonCollect, won);
    setActive(buttonClose, !won);
}

// Leaves scoresRead_ and won_ as they are, false after a failed read, so Collect has no effect and
// Close() keeps the saved answer.
void ScreenRudevezozResults::SetScoreError() {
    setText(waitingText, I18n::GetString("vote_scores_unavailable"));
    setActive(buttonClose, true);
}

void ScreenRudevezozResults::OnClickCollect() {
    // Pays at most once per opening, and not before a winning or tied score was read.
    if (collected_ || !won_) return;
    collected_ = true;
    PlayButtonClickSFX();
    const RemoteSettingsData* remote = Database::RemoteSettingsData();
    const int diamonds = remote ? remote->GrubbleDiamondReward() : 25;
    // The reward must be set before the flow below asks for the screen that reveals it.
    ScreenProgressionRewards::InitRewards(REWARD_TYPE::DIAMOND, {diamonds},
                                          PROGRESSION_TYPE::MILESTONE_REWARD);
    ConstantsEvent::dispatchFlow(FLOW::PROGRESSION_REWARDS_OPEN);
    // Cleared as soon as the prize is handed over, so the next start has no answer left to reward.
    // The id of 0 also lets Close() go on to the new question.
    clearVoteAnswer(world());
    setActive(buttonCollect, false);
    setActive(buttonClose, true);
}

void ScreenRudevezozResults::OnClickClose() {
    if (closing_) return;
    closing_ = true;
    pw::Screen::OnClickClose();
    ConstantsEvent::dispatchFlow(FLOW::RUDEVEZOZ_RESULTS_CLOSE);
}

void ScreenRudevezozResults::Close() {
    const VedudezarUzuzuzi* vote = world().service<VedudezarUzuzuzi>();
    const Save::PlayerData* player = Database::PlayerData();
    // An id below the active one marks an older answer: 7 against 8 moves on, 8 against 8 changes
    // nothing.
    if (rewardMode_ && vote && player && player->LastRudevezozIdAnswered() < vote->QuestionId()) {
        if (scoresRead_) {
            eng::Log::info("[ScreenRudevezozResults] Question " +
                           std::to_string(vote->QuestionId()) + " follows the result of " +
                           std::to_string(player->LastRudevezozIdAnswered()) + " (answer " +
                           std::to_string(player->RudevezozSelection()) + ")");
            // Cleared before the question opens, so this step cannot wipe a new answer. A losing
            // player, who gets no Collect, has the old answer dropped here.
            clearVoteAnswer(world());
            ConstantsEvent::dispatchFlow(FLOW::RUDEVEZOZ_QUESTION_OPEN);
        } else {
            // Unread, the result (and any prize) waits for the next hub start.
            eng::Log::info("[ScreenRudevezozResults] The scores were not read: the answer to " +
                           std::to_string(player->LastRudevezozIdAnswered()) + " is kept");
        }
    }
    TrayPrompt::Close();
}

void ScreenRudevezozResults::registerType() {
    pw::ScreenTypes::add<ScreenRudevezozResults>(
        "ScreenRudevezozResults",
        [](ScreenRudevezozResults& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            bindRef(ctx, f, "questionText", s.questionText);
            bindRef(ctx, f, "buttonOneImage", s.buttonOneImage);
            bindRef(ctx, f, "buttonTwoImage", s.buttonTwoImage);
            bindRef(ctx, f, "answerOneText", s.answerOneText);
            bindRef(ctx, f, "answerTwoText", s.answerTwoText);
            bindRef(ctx, f, "scoreOneText", s.scoreOneText);
            bindRef(ctx, f, "scoreTwoText", s.scoreTwoText);
            bindRef(ctx, f, "waitingText", s.waitingText);
            bindRef(ctx, f, "buttonClose", s.buttonClose);
            bindRef(ctx, f, "buttonCollect", s.buttonCollect);
            bindRef(ctx, f, "teamOneWinner", s.teamOneWinner);
            bindRef(ctx, f, "teamOneLoser", s.teamOneLoser);
            bindRef(ctx, f, "teamTwoWinner", s.teamTwoWinner);
            bindRef(ctx, f, "teamTwoLoser", s.teamTwoLoser);
            bindRef(ctx, f, "teamOneTie", s.teamOneTie);
            bindRef(ctx, f, "teamTwoTie", s.teamTwoTie);
            bindRef(ctx, f, "titleInProgress", s.titleInProgress);
            bindRef(ctx, f, "titleEventOver", s.titleEventOver);
            bindRef(ctx, f, "teamOneChosen", s.teamOneChosen);
            bindRef(ctx, f, "teamTwoChosen", s.teamTwoChosen);
            // The click handlers hold a plain pointer to the screen, so they must not outlive it.
            auto* self = &s;
            wireClick(ctx, f, "buttonCollect", [self] { self->OnClickCollect(); });
            wireClick(ctx, f, "buttonClose", [self] { self->OnClickClose(); });
        });
}

}  // namespace app

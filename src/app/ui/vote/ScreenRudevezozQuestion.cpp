/*
 * Fills the question prompt from the vote service when it starts and writes the player's choice
 * into the save when an answer is pressed. Both answer buttons lead to one method, which stores
 * the question id with the choice and then closes the screen as the close button does. These paths
 * share the closing flag, so the first to close wins and later clicks do nothing. The vote data
 * has to be loaded before the screen starts, or it closes itself at once.
 */
#include "app/ui/vote/ScreenRudevezozQuestion.h"

#include <string>

#include "app/common/ConstantsEvent.h"
#include "app/data/Database.h"
#include "app/data/save/PlayerData.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/VedudezarUzuzuzi.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

void ScreenRudevezozQuestion::start() {
    TrayPrompt::start();
    const VedudezarUzuzuzi* vote = world().service<VedudezarUzuzuzi>();
    if (!vote || !vote->JsonLoaded()) {
        eng::Log::info("[ScreenRudevezozQuestion] No vote event is loaded; closing");
        // Goes through the normal close, so the close flow is dispatched even for a screen that
        // had nothing to ask.
        OnClickClose();
        return;
    }
    // In the language shown now: the player may have changed it since the
    // file arrived.
    const RudevezozEntry* entry = vote->getEntryWithId(vote->QuestionId());
    // Without an entry for the id, the texts held by the vote service itself are used; the colours
    // come from the service either way.
    if (questionText) {
        questionText->setColor(vote->QuestionColor());
        questionText->setText(entry ? entry->getLocalizedQuestionText() : vote->QuestionText());
    }
    if (buttonOneImage) buttonOneImage->setColor(vote->AnsOneColor());
    if (buttonTwoImage) buttonTwoImage->setColor(vote->AnsTwoColor());
    setText(buttonOneText, entry ? entry->getLocalizedAnswerTextOne() : vote->AnsOneText());
    setText(buttonTwoText, entry ? entry->getLocalizedAnswerTextTwo() : vote->AnsTwoText());
}

void ScreenRudevezozQuestion::answer(int choice) {
    // A second tap while the tray is leaving must not overwrite the saved choice.
    if (closing_) return;
    const VedudezarUzuzuzi* vote = world().service<VedudezarUzuzuzi>();
    Save::PlayerData* player = Database::PlayerData();
    if (vote && vote->JsonLoaded() && player) {
        // The id and the choice belong together: the results screen reads both, and takes an id of
        // 0 as no answer.
        player->setLastRudevezozIdAnswered(vote->QuestionId());
        player->setRudevezozSelection(choice);
        // Saved now: the next match's point depends on it.
        if (Database* database = world().service<Database>()) database->Save(false);
        eng::Log::info("[ScreenRudevezozQuestion] Answer " + std::to_string(choice) +
                       " saved for question " + std::to_string(vote->QuestionId()));
    }
    OnClickClose();
}

void ScreenRudevezozQuestion::OnClickClose() {
    if (closing_) return;
    // Set before the base close, so a call coming back in from there stops at the guard and the
    // close flow goes out once.
    closing_ = true;
    pw::Screen::OnClickClose();
    ConstantsEvent::dispatchFlow(FLOW::RUDEVEZOZ_QUESTION_CLOSE);
}

void ScreenRudevezozQuestion::registerType() {
    pw::ScreenTypes::add<ScreenRudevezozQuestion>(
        "ScreenRudevezozQuestion",
        [](ScreenRudevezozQuestion& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            bindRef(ctx, f, "questionText", s.questionText);
            bindRef(ctx, f, "buttonOneImage", s.buttonOneImage);
            bindRef(ctx, f, "buttonTwoImage", s.buttonTwoImage);
            bindRef(ctx, f, "buttonOneText", s.buttonOneText);
            bindRef(ctx, f, "buttonTwoText", s.buttonTwoText);
            auto* self = &s;
            wireClick(ctx, f, "buttonOne", [self] { self->OnClickAnswerOne(); });
            wireClick(ctx, f, "buttonTwo", [self] { self->OnClickAnswerTwo(); });
            wireClick(ctx, f, "closeButton", [self] { self->OnClickClose(); });
        });
}

}  // namespace app

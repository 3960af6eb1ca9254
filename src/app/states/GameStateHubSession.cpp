// The start of a session in the hub (entered from start-up): the
// first-time tutorial's step moves on where the player's progress allows,
// and the three quests are made when they are missing.
#include <algorithm>
#include <vector>

#include "app/common/ConstantsEvent.h"
#include "app/data/Database.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/states/GameStateHub.h"
#include "engine/log.h"
#include "engine/world.h"

namespace app {

namespace {

using Step = TUTORIAL_STEP;

// Steps that open the tutorial popup when the hub starts.
bool opensPopup(Step step) {
    // The opening step of a lesson is not listed: IDLE_GAME_OVERVIEW has its own case in
    // tutorialCheck, while TRUCK_UPGRADE and RECIPE_UPGRADE end in the default here and open
    // nothing.
    switch (step) {
        case Step::IDLE_GAME_OVERVIEW_2:
        case Step::IDLE_GAME_OVERVIEW_3:
        case Step::IDLE_GAME_OVERVIEW_4:
        case Step::TRUCK_UPGRADE_3:
        case Step::TRUCK_UPGRADE_4:
        case Step::RECIPE_UPGRADE_2:
        case Step::RECIPE_UPGRADE_3:
        case Step::TRUCK_UPGRADE_2:
            return true;
        default:
            return false;
    }
}

// A completed COIN_FLIP settles it as begun, whatever the kingdom's game count says. Without an
// inventory or a record under 0 there is no sign of a game, so the match counts as not begun.
bool firstMatchNotBegun(Save::PlayerData& player) {
    const std::vector<Step>& done = player.TutorialsCompleted();
    if (std::find(done.begin(), done.end(), Step::COIN_FLIP) != done.end()) return false;
    InventoryData* inventory = Database::InventoryData();
    const KingdomSaveData* first = inventory ? inventory->kingdoms().get(0) : nullptr;
    return !first || first->TotalGamesPlayed() == 0;
}

}  // namespace

// Moves at most one step per call: the step is read once, so a step set here is not looked at
// until the next call. A player at COIN_FLIP whose first match had begun ends at
// FTUE_REWARD_CHECKPOINT_1 and stays there this time, even with games already played.
void GameStateHub::tutorialCheck() {
    Database* database = world().service<Database>();
    Save::PlayerData* player = Database::PlayerData();
    if (!database || !player) {
        eng::Log::error("[GameStateHub] No player record: the tutorial check is skipped");
        return;
    }
    const Step step = player->TutorialStep();
    switch (step) {
        case Step::COIN_FLIP:
            // Set by the first-run choice: before a game of the first
            // kingdom the first match has not begun, and its lessons wait.
            if (firstMatchNotBegun(*player)) break;
            [[fallthrough]];
        case Step::GAMEPLAY_BASICS:
        case Step::GAMEPLAY_TURN_TIMER:
        case Step::GAMEPLAY_RECIPE: {
            // The match tutorial was left part-way: count it as done.
            std::vector<Step> completed = player->TutorialsCompleted();
            // Works on a copy and adds just the missing steps, so nothing is entered twice: a list
            // holding COIN_FLIP alone comes out with five entries. The checkpoint is marked
            // completed although it also becomes the current step.
            for (Step done : {Step::COIN_FLIP, Step::GAMEPLAY_BASICS, Step::GAMEPLAY_TURN_TIMER,
                              Step::GAMEPLAY_RECIPE, Step::FTUE_REWARD_CHECKPOINT_1})
                if (std::find(completed.begin(), completed.end(), done) == completed.end())
                    completed.push_back(done);
            player->setTutorialsCompleted(std::move(completed));
            player->setTutorialStep(Step::FTUE_REWARD_CHECKPOINT_1);
            break;
        }
        // Waits for a finished game in the player's current kingdom; without a kingdom record the
        // step stays put.
        case Step::FTUE_REWARD_CHECKPOINT_1: {
            const KingdomSaveData* kingdom = player->GetKingdom();
            if (kingdom && kingdom->TotalGamesPlayed() != 0)
                player->setTutorialStep(Step::IDLE_GAME_OVERVIEW);
            break;
        }
        case Step::IDLE_GAME_OVERVIEW: {
            const KingdomSaveData* kingdom = player->GetKingdom();
            if (kingdom && kingdom->IsIdling()) player->setTutorialStep(Step::TRUCK_UPGRADE);
            break;
        }
        // This step and the next move on without a condition, but one per call: KINGDOM_UNLOCK
        // now, KINGDOM_2_TUTORIAL at the following check.
        case Step::FTUE_REWARD_CHECKPOINT_5:
            player->setTutorialStep(Step::KINGDOM_UNLOCK);
            break;
        case Step::KINGDOM_UNLOCK:
            player->setTutorialStep(Step::KINGDOM_2_TUTORIAL);
            break;
        default:
            if (opensPopup(step)) {
                // Set before the event goes out, so a listener that asks flagTutorialOpen already
                // gets true.
                flagTutorialOpen_ = true;
                ConstantsEvent::dispatchFlow(FLOW::TUTORIAL_POPUP_OPEN);
            }
            break;
    }
    // Reached from each case, so the record is saved even when no step moved.
    database->Save(false);
}

void GameStateHub::initializeQuestsIfNeeded() {
    Database* database = world().service<Database>();
    Save::PlayerData* player = Database::PlayerData();
    if (!database || !player) return;
    const std::vector<int>& ids = player->QuestIDs();
    // Checked first because the loop indexes ids by slot: with fewer ids than slots, complete
    // starts false, the loop never runs and ids is not read past its end.
    bool complete = ids.size() >= static_cast<std::size_t>(Save::PlayerData::kQuestSlots);
    for (std::size_t i = 0; complete && i < static_cast<std::size_t>(Save::PlayerData::kQuestSlots);
         ++i) {
        const QuestSaveData* quest = player->questDatasView().get(ids[i]);
        // A quest still carrying the minimum date counts as missing, and a single missing one has
        // the whole set initialized again.
        complete = quest && quest->DateCreated() != DateTime::MinValue();
    }
    if (complete) return;
    player->InitializeQuests();
    database->Save(false);
}

}  // namespace app

/*
 * Answers questions on tutorial progress by reading the player record afresh on each call, so a
 * finished step counts at once. KingdomTutorialStep alone needs no record: it is a fixed table.
 */
#include "app/data/Tutorial.h"

#include <algorithm>

#include "app/data/Database.h"
#include "app/data/save/PlayerData.h"

namespace app {

bool Tutorial::HasCompleted(TUTORIAL_STEP step) {
    Save::PlayerData* player = Database::PlayerData();
    if (!player) return false;
    const auto& done = player->TutorialsCompleted();
    return std::find(done.begin(), done.end(), step) != done.end();
}

bool Tutorial::IsAt(TUTORIAL_STEP step) {
    const Save::PlayerData* player = Database::PlayerData();
    return player && player->TutorialStep() == step;
}

// The kingdom is tested as well as the step, so the same two steps in kingdom 2, say, leave the
// countdown running; without a record it runs too.
bool Tutorial::HoldsMoveCountdown() {
    const Save::PlayerData* player = Database::PlayerData();
    if (!player || player->KingdomID() != 0) return false;
    const TUTORIAL_STEP step = player->TutorialStep();
    return step == TUTORIAL_STEP::GAMEPLAY_BASICS || step == TUTORIAL_STEP::GAMEPLAY_TURN_TIMER;
}

std::optional<TUTORIAL_STEP> Tutorial::KingdomTutorialStep(int kingdom) {
    switch (kingdom) {
        case 0:
            return TUTORIAL_STEP::COIN_FLIP;
        case 2:
            return TUTORIAL_STEP::KINGDOM_2_TUTORIAL;
        case 4:
            return TUTORIAL_STEP::KINGDOM_4_TUTORIAL;
        default:
            return std::nullopt;
    }
}

}  // namespace app

// The end screens' quest cards: after half a second, each of the player's
// three quests whose progress moved this match (against what the tracker
// noted at the match's start) pops up on the one card in turn: it grows with
// a little overshoot, holds, and shrinks away. Both end screens show them the
// same way; the campaign's also hides the card after each one.
#pragma once

#include "engine/routine.h"

namespace eng {
class World;
}

namespace app {

class DisplayQuest;

struct QuestPopUpTimes {
    float grow = 0.5f;
    float hold = 2.15f;
    float shrink = 0.35f;
};

// Not started: the screen starts it, so it ends with the screen; `shown`
// (the screen's own count) goes up by one for each card shown. A card
// destroyed on the way ends it.
eng::Routine PopUpMovedQuests(eng::World& world, DisplayQuest* card, int& shown, bool hideEach,
                              QuestPopUpTimes times = {});

}  // namespace app

/*
 * Chooses the vote action by ruling out cases in order, treating a higher question id as newer.
 */
#include "app/ui/hub/HubVoteEvent.h"

namespace app {

HubVoteAction hubVoteAction(const HubVoteFacts& facts) {
    if (!hubShowsVoteButton(facts) || facts.lastAnswered >= facts.questionId)
        return HubVoteAction::None;
    // With questionId 5 and lastAnswered 3, selection 2 gives Results and selection 0 gives
    // Question.
    if (facts.lastAnswered != 0 && facts.selection != 0) return HubVoteAction::Results;
    return HubVoteAction::Question;
}

}  // namespace app

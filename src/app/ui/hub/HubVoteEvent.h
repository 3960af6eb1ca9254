// What the hub opens of the vote event when it first draws: nothing while
// the event is off, not loaded or already answered for the active
// question; the last question's result for a player who answered an older
// one; else the active question.
#pragma once

namespace app {

enum class HubVoteAction { None, Results, Question };

struct HubVoteFacts {
    bool loaded = false;      // an active question was read from the event file
    bool killSwitch = false;  // the file switches the event off
    int questionId = 0;
    int lastAnswered = 0;  // the question the player answered; 0 none
    int selection = 0;     // the answer given to it; 0 none
};

HubVoteAction hubVoteAction(const HubVoteFacts& facts);
// The vote-event button shows only while the event is on and loaded.
inline bool hubShowsVoteButton(const HubVoteFacts& facts) {
    return facts.loaded && !facts.killSwitch;
}

}  // namespace app

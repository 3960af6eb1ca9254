// The player's own row on the kingdom leaderboard. The end-of-match screen
// hands it the kingdom's star total from before the match, so the popup
// that follows can count the stars up from there.
#pragma once

namespace app {

class UserLeaderboardRow {
public:
    // Written by the two-player end screen when it opens; read by the row's
    // intro when the leaderboard opens after that match.
    static inline int PreviousStarsValue = 0;
};

}  // namespace app
